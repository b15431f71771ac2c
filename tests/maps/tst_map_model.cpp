// The place model: the place's identity, the chip lists and rules, search, and the load pattern
// of the list holders (progress until places arrive, the active chip applied at once, one
// message per failed load).

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/localization/localization.h"
#include "features/clinics/domain/clinics_map_cubit.h"
#include "features/map/domain/filter_cubit.h"
#include "features/map/presentation/map_entity_list_model.h"
#include "features/offices/domain/offices_map_cubit.h"
#include "tests/maps/map_samples.h"
#include "tests/support/answer_later.h"
#include "tests/support/wait_for_task.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <qcoro/qcorotimer.h>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace map_samples;

namespace {
// Places on demand: each load takes the next answer (a list, or a failure).
class ScriptedOffices : public OfficesRepository {
public:
    // Load number n takes answers[n]; QList::value gives an empty optional past the end, so any
    // load beyond the scripted answers fails.
    QList<std::optional<QList<MapEntity>>> answers;
    // Counts the loads started and is also the index of the next answer.
    int calls = 0;
    QCoro::Task<QList<MapEntity>> fetchOfficeListEntity() override {
        // The answer is picked before the suspension, so two loads in flight each get their own
        // answer in call order.
        const auto answer = answers.value(calls++);
        co_await test_support::answerLater();
        // The message and the 500 code are what failedLoadShowsErrorOnceAndRetries expects to see
        // in loadFailed.
        if (!answer) throw AppException::withMessage(QStringLiteral("offices failed"), 500);
        co_return *answer;
    }
};

// Fails after a turn of the event loop, as a refused request does.
class LateFailure : public OfficesRepository {
public:
    int calls = 0;
    QCoro::Task<QList<MapEntity>> fetchOfficeListEntity() override {
        // Counted before the suspension, so a load counts even when its holder is gone by the time
        // it fails.
        ++calls;
        co_await test_support::answerLater();
        throw AppException::withMessage(QStringLiteral("offices failed"), 500);
    }
};

class ScriptedClinics : public ClinicsRepository {
public:
    QList<MapEntity> answer;
    // Each entry is "agreement|group", so one load with ids A1 and G2 records "A1|G2".
    QStringList asked;
    QCoro::Task<QList<MapEntity>> fetchClinicsListEntity(QString agrIsn, QString groupIsn) override {
        asked << agrIsn + QLatin1Char('|') + groupIsn;
        QList<MapEntity> copy = answer; // GCC 12 moves a member named by co_return
        co_await test_support::answerLater();
        co_return copy;
    }
};

// Serves the office chip list after a 10 ms sleep and counts how many times the list is fetched.
class CountingFilters : public FilterRepository {
public:
    int calls = 0;
    QCoro::Task<QList<FilterEntity>> fetchFilters() override {
        ++calls;
        // The sleep keeps the first fetch pending long enough for a second fetchFilters call to
        // arrive while it waits.
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        co_return OfficesFilterRepository::filters();
    }
};

// Lets the queued chip and list reactions run.
void settle() {
    // Each pass runs the events queued so far; a reaction that queues a further one needs another
    // pass, so five passes cover short chains without a timer.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}
} // namespace

// Each private slot is one QtTest case; a slot ending in _data fills the rows that the slot of the
// same name reads with QFETCH.
class TestMapModel : public QObject {
    Q_OBJECT

private slots:
    // Each row's expected id joins id, name, longitude, medRiskName and phone in that order,
    // writing "null" for each missing one: row A gives "1" + "A" + "37.0" + "null" + "5".
    void generatedIdJoinsFiveValues_data() {
        QTest::addColumn<MapEntity>("place");
        QTest::addColumn<QString>("id");
        MapEntity a;
        a.id = 1;
        a.name = QStringLiteral("A");
        a.longitude = 37.0;
        a.phone = QStringLiteral("5");
        // A whole-number longitude is written with its ".0", so 37.0 reads "37.0", not "37".
        QTest::newRow("whole longitude keeps .0") << a << QStringLiteral("1A37.0null5");
        MapEntity b;
        b.longitude = 37.6156;
        b.medRiskName = QStringLiteral("Стационар");
        QTest::newRow("clinic without id") << b << QStringLiteral("nullnull37.6156Стационарnull");
        MapEntity c;
        c.longitude = 0.1 + 0.2;
        // The double is written in its shortest round-trip form, so 0.1 + 0.2 keeps all its digits
        // instead of rounding to "0.3".
        QTest::newRow("shortest round trip") << c << QStringLiteral("nullnull0.30000000000000004nullnull");
        QTest::newRow("nothing") << MapEntity{} << QStringLiteral("nullnullnullnullnull");
    }
    void generatedIdJoinsFiveValues() {
        QFETCH(MapEntity, place);
        QFETCH(QString, id);
        QCOMPARE(place.generatedId(), id);
    }

    // A marker is named by its place as its list row reads it: name, landmark and an address
    // that is not the name again; parts missing or blank are left out.
    void spokenNameOfAPlace_data() {
        QTest::addColumn<MapEntity>("place");
        QTest::addColumn<QString>("name");
        // The landmark follows the name after ". ", giving "Тверская, 1. м. Охотный ряд".
        MapEntity landmark = office(1, QStringLiteral("Тверская, 1"), 55.75, 37.61);
        landmark.landmark = QStringLiteral("м. Охотный ряд");
        QTest::newRow("office with a landmark") << landmark << QStringLiteral("Тверская, 1. м. Охотный ряд");
        // The office sample gives the address the same text as the name, so the address is left
        // out as a repeat.
        QTest::newRow("office: its address is its name") << office(2, QStringLiteral("Профсоюзная, 56"), 55.67, 37.72)
                                                         << QStringLiteral("Профсоюзная, 56");
        QTest::newRow("clinic with an address")
            << clinic(QStringLiteral("Улыбка"), QStringLiteral("Стоматология"), 55.76, 37.60, QStringLiteral("Арбат, 1"))
            << QStringLiteral("Улыбка. Арбат, 1");
        QTest::newRow("clinic without an address") << clinic(QStringLiteral("Анализы"), std::nullopt) << QStringLiteral("Анализы");
        QTest::newRow("clinic without a name") << clinic(std::nullopt, std::nullopt, 55.7, 37.7, QStringLiteral("Мира, 2"))
                                               << QStringLiteral("Мира, 2");
        // A name of only blanks counts as missing and the address is trimmed, so only "Мира, 2"
        // remains.
        QTest::newRow("blank parts") << clinic(QStringLiteral(" "), std::nullopt, 55.7, 37.7, QStringLiteral(" Мира, 2 "))
                                     << QStringLiteral("Мира, 2");
        // With no parts at all the spoken name is a null QString.
        QTest::newRow("nothing") << MapEntity{} << QString();
    }
    void spokenNameOfAPlace() {
        QFETCH(MapEntity, place);
        QFETCH(QString, name);
        QCOMPARE(place.spokenName(), name);
    }

    void textFormNamesEveryField() {
        // Only the start and the end of the text are checked; the fields between are not compared.
        const QString text = office(7, QStringLiteral("Тверская, 1"), 55.5, 37.0).text();
        QVERIFY(text.startsWith(QStringLiteral("MapEntity(id: 7, name: Тверская, 1, address: Тверская, 1, longitude: 37.0, latitude: 55.5,")));
        QVERIFY(text.endsWith(QStringLiteral("landmark: null, typeItem: offices)")));
    }

    // parseCoordinate trims the text, reads only a dot as the decimal sign, and rejects non-finite
    // values and values beyond ±limit, so "90.5" fails against 90 while "-37.5" passes against
    // 180.
    void coordinatesReadFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "55.75" << 90.0 << true << 55.75;
        QTest::newRow("blanks around") << " 55.75 " << 90.0 << true << 55.75;
        QTest::newRow("negative") << "-37.5" << 180.0 << true << -37.5;
        QTest::newRow("decimal comma") << "55,75" << 90.0 << false << 0.0;
        QTest::newRow("letters") << "abc" << 90.0 << false << 0.0;
        QTest::newRow("empty") << "" << 90.0 << false << 0.0;
        QTest::newRow("infinity") << "inf" << 90.0 << false << 0.0;
        // 1e400 overflows a double, so it is rejected like "inf".
        QTest::newRow("overflow") << "1e400" << 90.0 << false << 0.0;
        QTest::newRow("beyond the pole") << "90.5" << 90.0 << false << 0.0;
        QTest::newRow("beyond the antimeridian") << "180.01" << 180.0 << false << 0.0;
    }
    void coordinatesReadFromText() {
        QFETCH(QString, text);
        QFETCH(double, limit);
        QFETCH(bool, present);
        QFETCH(double, value);
        const auto v = parseCoordinate(text, limit);
        QCOMPARE(v.has_value(), present);
        // The value is compared only when one is expected; an empty optional must not be
        // dereferenced.
        if (present) QCOMPARE(*v, value);
    }

    // The clinic chips come in a fixed order that starts with "Все", and that chip carries neither
    // icon.
    void chipListsInOrder() {
        const auto clinics = LocalFilterRepository::filters();
        QStringList types;
        for (const auto& f : clinics) types << f.type;
        QCOMPARE(types, (QStringList{"Все", "Поликлиника", "Стоматология", "Стационар", "Скорая медицинская помощь", "Вызов врача"}));
        QVERIFY(!clinics[0].activeIcon && !clinics[0].inActiveIcon);
        QCOMPARE(clinics[2].activeIcon->path, QStringLiteral("res/assets/svg/ic_active_denistry.svg"));
        QCOMPARE(clinics[3].inActiveIcon->path, QStringLiteral("res/assets/svg/ic_inactive_impation.svg"));
        const auto offices = OfficesFilterRepository::filters();
        // The office list has three chips: index 1 is the sales chip and index 2 is the chip whose
        // inactive icon is the purse.
        QCOMPARE(offices.size(), 3);
        QCOMPARE(offices[1].type, QStringLiteral("Офисы продаж"));
        // The sales chip shows the clinic icons.
        QCOMPARE(offices[1].activeIcon->path, QStringLiteral("res/assets/svg/ic_active_clinic.svg"));
        QCOMPARE(offices[2].inActiveIcon->path, QStringLiteral("res/assets/svg/ic_inactive_purse.svg"));
    }

    void officeChipRule_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("kept");
        // The offices sample gives hours only, phone only, claims hours only, and both, in that
        // order.
        QTest::newRow("all") << "Все" << QStringList{"hours only", "phone only", "claims", "both"};
        // The badge "Офисы продаж" means client hours; the chip keeps the same offices.
        QTest::newRow("sales offices: client hours") << "Офисы продаж" << QStringList{"hours only", "both"};
        QTest::newRow("claims settlement") << "Урегулирование убытков" << QStringList{"claims", "both"};
        // A chip type that no rule knows keeps no office at all.
        QTest::newRow("unknown chip") << "Другое" << QStringList{};
        QTest::newRow("no chip yet counts as all") << "" << QStringList{"hours only", "phone only", "claims", "both"};
    }
    void officeChipRule() {
        QFETCH(QString, type);
        QFETCH(QStringList, kept);
        // In order, the office sample takes id, name, latitude, longitude, then phone, client
        // hours and claims hours; "phone only" has empty client hours, so the sales chip drops it.
        const QList<MapEntity> source{
            office(1, "hours only", 55.7, 37.6, "", "9-18"),
            office(2, "phone only", 55.7, 37.6, "+7 495", ""),
            office(3, "claims", 55.7, 37.6, {}, {}, "10-17"),
            office(4, "both", 55.7, 37.6, "+7 495", "9-18", "10-17"),
        };
        QList<FilterEntity> active;
        // An empty type leaves the active list empty, which the rule treats as "Все".
        if (!type.isEmpty()) active << FilterEntity{type, type, std::nullopt, std::nullopt};
        // names() maps the kept places to their names, so the comparison also checks that source
        // order is kept.
        QCOMPARE(names(OfficesMapCubit::officesFor(source, active)), kept);
    }

    void clinicCategoryRule_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("kept");
        // "Все" keeps only the five exact categories: the lower-case and trailing-blank variants,
        // "Лаборатория" and the clinic with no category are all dropped.
        QTest::newRow("all: only the five categories") << QStringList{"Все"} << QStringList{"poly", "dent", "amb", "call", "stat"};
        QTest::newRow("dentistry: exact text") << QStringList{"Стоматология"} << QStringList{"dent"};
        QTest::newRow("inpatient") << QStringList{"Стационар"} << QStringList{"stat"};
        // Two chips keep the union of their categories, in source order rather than chip order.
        QTest::newRow("two chips") << QStringList{"Поликлиника", "Вызов врача"} << QStringList{"poly", "call"};
        QTest::newRow("no chip yet counts as all") << QStringList{} << QStringList{"poly", "dent", "amb", "call", "stat"};
    }
    void clinicCategoryRule() {
        QFETCH(QStringList, types);
        QFETCH(QStringList, kept);
        const QList<MapEntity> source{
            clinic(QStringLiteral("poly"), QStringLiteral("Поликлиника")),
            clinic(QStringLiteral("dent"), QStringLiteral("Стоматология")),
            clinic(QStringLiteral("dent lower"), QStringLiteral("стоматология")),
            clinic(QStringLiteral("dent blank"), QStringLiteral("Стоматология ")),
            clinic(QStringLiteral("amb"), QStringLiteral("Скорая медицинская помощь")),
            clinic(QStringLiteral("call"), QStringLiteral("Вызов врача")),
            clinic(QStringLiteral("stat"), QStringLiteral("Стационар")),
            clinic(QStringLiteral("lab"), QStringLiteral("Лаборатория")),
            clinic(QStringLiteral("none"), std::nullopt),
        };
        QList<FilterEntity> active;
        // Each chip is made with its type also used as its name and without icons, as in the
        // office rule.
        for (const auto& t : types) active << FilterEntity{t, t, std::nullopt, std::nullopt};
        QCOMPARE(names(ClinicsMapCubit::clinicsFor(source, active)), kept);
    }

    void searchMatches_data() {
        QTest::addColumn<MapEntity>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("match");
        // The match ignores case and finds text anywhere inside the name: "ЗДОРОВ" finds
        // "здоровья".
        QTest::newRow("capitals find lower case inside") << clinic(QStringLiteral("Клиника здоровья"), {}) << "ЗДОРОВ" << true;
        QTest::newRow("latin capitals") << clinic(QStringLiteral("MedCity"), {}) << "medc" << true;
        // With no name the address alone is searched, and a name that fails to match does not stop
        // an address that does.
        QTest::newRow("missing name, address matches") << clinic(std::nullopt, {}, 1, 1, QStringLiteral("ул. Ленина, 5")) << "ленина" << true;
        QTest::newRow("name fails, address matches") << clinic(QStringLiteral("Центр"), {}, 1, 1, QStringLiteral("Арбат 3")) << "арбат" << true;
        QTest::newRow("neither") << clinic(QStringLiteral("Центр"), {}, 1, 1, QStringLiteral("Арбат 3")) << "тверская" << false;
        // An empty search text matches even a place that has neither a name nor an address.
        QTest::newRow("empty text matches all") << clinic(std::nullopt, {}) << "" << true;
    }
    void searchMatches() {
        QFETCH(MapEntity, place);
        QFETCH(QString, text);
        QFETCH(bool, match);
        QCOMPARE(MapCubit::matches(place, text), match);
    }

    // A second fetchFilters made while the first is pending must not start a second repository
    // call.
    void filterLoadRunsOnceWhileWaiting() {
        auto repo = std::make_shared<CountingFilters>();
        FilterCubit filters(repo);
        auto first = filters.fetchFilters();
        auto second = filters.fetchFilters();
        waitForTask(std::move(first));
        waitForTask(std::move(second));
        // Both awaited tasks finished, yet the repository was asked only once.
        QCOMPARE(repo->calls, 1);
        QVERIFY(filters.ready());
        // After the load the active list holds exactly one chip, "Все".
        QCOMPARE(filters.state().activeList.size(), 1);
        QCOMPARE(filters.state().activeList[0].type, QStringLiteral("Все"));
    }

    // Picking the chip that is already active changes nothing, so no stateChanged is emitted;
    // resetting from sales to "Все" emits exactly once.
    void pickingTheActiveChipEmitsNothing() {
        FilterCubit filters(std::make_shared<OfficesFilterRepository>());
        waitForTask(filters.fetchFilters());
        const FilterEntity sales = chip(filters.state().sourceList, QStringLiteral("Офисы продаж"));
        filters.updateFilter(sales);
        // The spy is made after the first pick, so it counts only the repeated pick and the reset.
        QSignalSpy spy(&filters, &CubitBase::stateChanged);
        filters.updateFilter(sales);
        QCOMPARE(spy.count(), 0);
        filters.resetFilter();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(filters.state().activeList[0].type, QStringLiteral("Все"));
        // The chip model follows.
        QCOMPARE(filters.chips()->rowCount(), 3);
        // Row 0 is "Все", and it is the active one after the reset.
        QCOMPARE(filters.chips()->index(0).data(FilterChipModel::ActiveRole).toBool(), true);
    }

    void progressStaysUntilPlacesArriveFilteredByTheActiveChip() {
        FilterCubit filters(std::make_shared<OfficesFilterRepository>());
        auto repo = std::make_shared<ScriptedOffices>();
        // Office 1 has client hours only and office 2 has claims hours only, so the claims chip
        // keeps just "claims".
        repo->answers = {QList<MapEntity>{office(1, "sales", 55.7, 37.6, "1", "9-18"), office(2, "claims", 55.7, 37.6, {}, {}, "9-17")}};
        OfficesMapCubit places(&filters, repo);
        // The list model reads the filtered list of the state through this member pointer.
        MapEntityListModel filtered(&places, &MapState::filteredListDataEntity);
        // The holder reports loading from construction, before any chip or place has arrived.
        QVERIFY(places.loading());
        waitForTask(filters.fetchFilters());
        filters.updateFilter(chip(filters.state().sourceList, QStringLiteral("Урегулирование убытков")));
        settle();
        // Chips arrived before the places: still loading, not an empty "done" map.
        QVERIFY(places.loading());
        // No map snapshot has data yet, so the map cannot show an empty finished state.
        QVERIFY(!places.state().mapStateSnapshot.hasData());
        waitForTask(places.fetchList());
        QVERIFY(!places.loading());
        // The source list keeps both offices; only the filtered list applies the chip chosen
        // earlier.
        QCOMPARE(names(places.state().sourceListDataEntity), (QStringList{"sales", "claims"}));
        QCOMPARE(names(places.state().filteredListDataEntity), (QStringList{"claims"}));
        QCOMPARE(filtered.count(), 1);
    }

    void failedLoadShowsErrorOnceAndRetries() {
        FilterCubit filters(std::make_shared<OfficesFilterRepository>());
        auto repo = std::make_shared<ScriptedOffices>();
        // The first load fails and the second, started by retry, returns one office.
        repo->answers = {std::nullopt, QList<MapEntity>{office(1, "a", 1, 1)}};
        OfficesMapCubit places(&filters, repo);
        QSignalSpy failures(&places, &MapCubit::loadFailed);
        waitForTask(filters.fetchFilters());
        waitForTask(places.fetchList());
        QVERIFY(places.failed());
        QVERIFY(!places.loading());
        QCOMPARE(places.errorMessage(), QStringLiteral("offices failed"));
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures[0][0].toString(), QStringLiteral("offices failed"));
        // The second signal argument carries the details, which include the 500 code.
        QVERIFY(failures[0][1].toString().contains(QStringLiteral("500")));
        // Later states (a chip, a search text) bring no second message, nor hide the error view.
        filters.updateFilter(chip(filters.state().sourceList, QStringLiteral("Офисы продаж")));
        // The search text is a second later state that must not bring a second failure message.
        places.updateRequestText(QStringLiteral("a"));
        settle();
        QCOMPARE(failures.count(), 1);
        QVERIFY(places.failed());
        // retry does not wait for its load, so QTRY_VERIFY polls the event loop until the second
        // answer lands.
        places.retry();
        QTRY_VERIFY(!places.failed() && !places.loading());
        // Two repository calls: the failed load and the retry.
        QCOMPARE(repo->calls, 2);
        // The successful retry adds no message, so the count stays at one.
        QCOMPARE(failures.count(), 1);
    }

    // A load that fails after its holder closed touches nothing of the holder.
    void loadFailingAfterTheHolderClosed() {
        FilterCubit filters(std::make_shared<OfficesFilterRepository>());
        auto offices = std::make_shared<LateFailure>();
        // The holder is kept in a unique_ptr so it can be destroyed while its load is still
        // pending.
        auto places = std::make_unique<OfficesMapCubit>(&filters, offices);
        // Starts the load without awaiting it, leaving it suspended in answerLater.
        places->startFetchList();
        // The holder is destroyed before the delayed failure arrives.
        places.reset();
        // The 20 ms wait lets the suspended load resume and throw after the holder is gone.
        QTest::qWait(20);
        QCOMPARE(offices->calls, 1);
    }

    void searchFollowsTheFilteredPlaces() {
        FilterCubit filters(std::make_shared<OfficesFilterRepository>());
        auto repo = std::make_shared<ScriptedOffices>();
        // "Арбатская площадь" has no client hours, so the sales chip later drops it.
        repo->answers = {QList<MapEntity>{office(1, "Арбат", 1, 1, "", "9-18"), office(2, "Арбатская площадь", 1, 1),
                                          office(3, "Тверская", 1, 1, "", "9-18")}};
        OfficesMapCubit places(&filters, repo);
        MapEntityListModel searched(&places, &MapState::searchedListDataEntity);
        waitForTask(filters.fetchFilters());
        waitForTask(places.fetchList());
        places.updateRequestText(QStringLiteral("арбат"));
        // Lower-case "арбат" matches both names that start with "Арбат".
        QCOMPARE(names(places.state().searchedListDataEntity), (QStringList{"Арбат", "Арбатская площадь"}));
        // A chip keeps narrowing by the stored text.
        filters.updateFilter(chip(filters.state().sourceList, QStringLiteral("Офисы продаж")));
        // The chip reaction is queued, so QTRY_COMPARE waits for it; the stored text "арбат" now
        // meets only "Арбат".
        QTRY_COMPARE(names(places.state().searchedListDataEntity), (QStringList{"Арбат"}));
        // An empty text shows the filtered places, not the last results.
        places.updateRequestText(QString());
        QCOMPARE(places.currentSearchText(), QString());
        // The sales chip is still active, so the empty text brings back the two offices with
        // client hours, "Арбат" and "Тверская".
        QCOMPARE(names(places.state().searchedListDataEntity), (QStringList{"Арбат", "Тверская"}));
        places.updateRequestText(QStringLiteral("нет такого"));
        // A text that matches nothing leaves the searched model with zero rows.
        QCOMPARE(searched.count(), 0);
        // Reset: no text, the filtered places.
        places.resetRequestText();
        // Reset clears the text like an empty update, giving back the filtered places.
        QCOMPARE(names(places.state().searchedListDataEntity), (QStringList{"Арбат", "Тверская"}));
    }

    // Narrowing and widening the search removes and inserts rows; the rows that stay are the same
    // rows (no reset), and the model stays sound throughout.
    void placesListChangesByRowsNotByReset() {
        FilterCubit filters(std::make_shared<OfficesFilterRepository>());
        auto repo = std::make_shared<ScriptedOffices>();
        repo->answers = {QList<MapEntity>{office(1, "Арбат", 1, 1), office(2, "Тверская", 1, 1), office(3, "Арбатская площадь", 1, 1)}};
        OfficesMapCubit places(&filters, repo);
        waitForTask(filters.fetchFilters());
        waitForTask(places.fetchList());
        // The model is made after the load, so it starts with all three places.
        MapEntityListModel searched(&places, &MapState::searchedListDataEntity);
        MapEntityListModel* list = &searched;
        QCOMPARE(list->count(), 3);
        // The tester checks the model's consistency on every change and reports any breach as a
        // QtTest failure.
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(list, &QAbstractItemModel::modelReset);
        QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
        // Row 2 holds "Арбатская площадь"; its UserRole + 2 value is kept to find the same row
        // once it moves.
        const QString kept = list->data(list->index(2), Qt::UserRole + 2).toString();
        places.updateRequestText(QStringLiteral("арбат"));
        QCOMPARE(list->count(), 2);
        // Only "Тверская" leaves, in one removal, and the former row 2 moves up to row 1.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(list->data(list->index(1), Qt::UserRole + 2).toString(), kept);
        // The card title of the first row reads "Арбат. ", name and separator with nothing after
        // it.
        QCOMPARE(list->data(list->index(0), Qt::UserRole).value<MapPlaceRow>().card.title, QStringLiteral("Арбат. "));
        places.updateRequestText(QString());
        QCOMPARE(list->count(), 3);
        // Clearing the text puts "Тверская" back with one insertion, and no reset is emitted at
        // any point.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(resets.count(), 0);
    }

    void clinicsKeepTheUsersChipAcrossALoad() {
        FilterCubit filters(std::make_shared<LocalFilterRepository>());
        auto repo = std::make_shared<ScriptedClinics>();
        repo->answer = {clinic(QStringLiteral("poly"), QStringLiteral("Поликлиника")),
                        clinic(QStringLiteral("dent"), QStringLiteral("Стоматология")),
                        clinic(QStringLiteral("lab"), QStringLiteral("Лаборатория"))};
        int reads = 0;
        // The id reader returns agreement A1 and group G2; reads counts how often the holder calls
        // it.
        ClinicsMapCubit places(repo, [&reads] { ++reads; return ClinicsRequestIds{QStringLiteral("A1"), QStringLiteral("G2")}; }, &filters);
        waitForTask(filters.fetchFilters());
        // The chip is chosen before the places load, so the load must apply it rather than the
        // default.
        filters.updateFilter(chip(filters.state().sourceList, QStringLiteral("Стоматология")));
        settle();
        waitForTask(places.fetchList());
        settle();
        // One request, with the ids joined as "A1|G2", and the ids read once.
        QCOMPARE(repo->asked, (QStringList{"A1|G2"}));
        QCOMPARE(reads, 1);
        // The category rule at once, with the chip the user chose; the chips are not reloaded.
        QCOMPARE(names(places.state().filteredListDataEntity), (QStringList{"dent"}));
        QCOMPARE(filters.state().activeList[0].type, QStringLiteral("Стоматология"));
        // Resetting to "Все" keeps the five categories, so "lab" stays out; the reaction is
        // queued, hence QTRY_COMPARE.
        filters.resetFilter();
        QTRY_COMPARE(names(places.state().filteredListDataEntity), (QStringList{"poly", "dent"}));
    }

    void clinicsErrorSnackNamesCodeAndDetails() {
        FilterCubit filters(std::make_shared<LocalFilterRepository>());
        // Throws a message without a code, after one turn of the event loop.
        class Failing : public ClinicsRepository {
            QCoro::Task<QList<MapEntity>> fetchClinicsListEntity(QString, QString) override {
                co_await test_support::answerLater();
                throw AppException::withMessage(QStringLiteral("refused"));
            }
        };
        // The holder is given an empty id reader and a repository that always fails.
        ClinicsMapCubit places(std::make_shared<Failing>(), {}, &filters);
        QSignalSpy failures(&places, &MapCubit::loadFailed);
        waitForTask(places.fetchList());
        QCOMPARE(failures.count(), 1);
        // The signal carries the translated clinics error, not the repository's own "refused"
        // text.
        QCOMPARE(failures[0][0].toString(), translate(QStringLiteral("exc_get_list_clinics_error")));
        // With no code in the exception, the details end in " null".
        QVERIFY(failures[0][1].toString().endsWith(QStringLiteral(" null")));
        // A failed load leaves the chips alone.
        QVERIFY(!filters.ready());
    }
};

// Runs the test cases without a GUI application.
QTEST_GUILESS_MAIN(TestMapModel)
#include "tst_map_model.moc"
