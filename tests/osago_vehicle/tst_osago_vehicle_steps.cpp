// The steps of the vehicle chain without screens: the lists they load from the loopback back end,
// the search filter, titles and marks, the year list on the virtual clock, the property ranges and
// texts, and the chain's one write into the draft at the purpose pick.

#include "foundation/data/storage/storage_keys.h"
#include "foundation/utils/app_validators.h"
#include "features/osago/domain/osago_automobile_model_cubit.h"
#include "features/osago/domain/osago_car_model_cubit.h"
#include "features/osago/domain/osago_category_cubit.h"
#include "features/osago/domain/osago_purpose_use_vehicle_cubit.h"
#include "features/osago/presentation/policy_period/osago_policy_parameters_form.h"
#include "features/osago/presentation/vehicle/osago_automobile_model_view_model.h"
#include "features/osago/presentation/vehicle/osago_car_model_view_model.h"
#include "features/osago/presentation/vehicle/osago_purpose_using_vehicle_view_model.h"
#include "features/osago/presentation/vehicle/osago_vehicle_category_view_model.h"
#include "features/osago/presentation/vehicle/osago_vehicle_properties_form.h"
#include "features/osago/presentation/vehicle/osago_vehicle_rules.h"
#include "features/osago/presentation/vehicle/osago_year_of_issue_view_model.h"
#include "tests/support/wait_for_task.h"
#include "vehicle_fixture.h"
#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/root_route.h"
#include "tests/support/overlay_clock.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>

using namespace vehicle_fixture;
using namespace std::chrono_literals;

namespace {
// Sorted by name, "Автобус" comes before "Легковой". The null timestamps on the first entry must
// still parse.
const char* const kCategories =
    R"({"data":[{"id":640189240,"name":"Легковой","created_at":null,"updated_at":null},{"id":640180230,"name":"Автобус"}]})";
// Both "KAMAZ" and "Skoda Kamiq" contain "ka" in any case. "Kia Rio " with its trailing blank is
// the only make matching "kia ".
const char* const kMakes = R"({"data":[{"id":1,"type_id":640189240,"name":"Kia"},{"id":2,"type_id":640189240,"name":"KAMAZ"},
    {"id":3,"type_id":640189240,"name":"Lada"},{"id":4,"type_id":640189240,"name":"Skoda Kamiq"},
    {"id":5,"type_id":640189240,"name":"Kia Rio "}]})";

// Builds an entity with a category and, when the names are not empty, a make with id 1 and a model
// with id 8. Empty names leave those fields unset.
OSAGOVehicleEntity picks(qint64 category, const QString& make = {}, const QString& model = {}) {
    OSAGOVehicleEntity v;
    v.vehicleCategory = item(QStringLiteral("Категория"), double(category));
    if (!make.isEmpty()) v.carModel = item(make, 1);
    if (!model.isEmpty()) v.automobileModel = item(model, 8);
    return v;
}
// The purpose step over the chain's holder, its list shown (after its pause): a tap on row 0 ends the chain.
struct PurposeStep {
    // Declared before step, so it is constructed first; step takes it by reference.
    OSAGOPurposeUseVehicleCubit purposes;
    OSAGOPurposeUsingVehicleViewModel step;
    PurposeStep(Steps& s, OSAGOVehicleCubit& vehicle)
        : purposes(s.b.repository), step(vehicle, purposes, *s.drafts, *s.router) {
        // load() starts the one-second pause, and advancing the backend clock by one second
        // releases the list.
        step.load();
        s.b.clock.advance(1s);
    }
    // True once the single purpose row appears, within five seconds.
    bool shown() { return QTest::qWaitFor([this] { return step.items()->rowCount() == 1; }, 5000); }
};

// A truck picked up to its properties.
void pickTruck(OSAGOVehicleCubit& vehicle, const QString& yearName, qint64 year, double mass) {
    // A truck category (640183000) whose property is a mass. Each pick goes only into the holder;
    // the draft gets nothing until the purpose.
    vehicle.pickVehicleCategory(QStringLiteral("Грузовой"), 640183000);
    vehicle.pickCarModel(QStringLiteral("KAMAZ"), 2);
    vehicle.pickAutomobileModel(QStringLiteral("5490"), 9);
    vehicle.pickYearOfIssue(yearName, year);
    vehicle.pickVehicleProperties(translate("osago_value_property"), mass);
}
} // namespace

// Lets QFETCH carry these types as data columns.
Q_DECLARE_METATYPE(TestBackend::Answer)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestOSAGOVehicleSteps : public QObject {
    Q_OBJECT
    OverlayClock m_overlayClock;

private slots:
    void initTestCase() {
        useShippedTranslations();
    }
    // A router that went with its test completes its pages' results on the next turn of the loop,
    // which ends the runs still waiting for them.
    void cleanup() { QCoreApplication::processEvents(); }
    void init() {
        // Each test starts from the default translations, because a data row may switch the
        // language.
        useShippedTranslations();
        // Dismisses overlays and advances the clock by ten seconds, so banners left by an earlier
        // test are gone before banners are counted.
        OverlayService::instance().dismissAll();
        m_overlayClock.advance(10s);
    }

    // ---- lists from the back office -------------------------------------------------------------

    void categoriesInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("lang");
        QTest::newRow("ru") << QStringLiteral("ru");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void categoriesInTheInterfaceLanguage() {
        QFETCH(QString, lang);
        useShippedTranslations(lang);
        Steps s;
        s.b.server.on("GET", "/api/v1/productOsago/auto/type", jsonText(kCategories));
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(std::nullopt);
        OSAGOCategoryCubit categories(s.b.repository);
        OSAGOVehicleCategoryViewModel model(vehicle, categories, *s.drafts, *s.router);
        model.load();
        // Right after load the step is waiting, and no empty-list key is shown while it waits.
        QVERIFY(model.waiting());
        QCOMPARE(model.emptyKey(), QString());
        QTRY_VERIFY(!model.waiting());
        // A single request, and its query carries the interface language.
        QCOMPARE(s.b.server.count(), 1);
        QCOMPARE(s.b.server.last().target, QByteArray("/api/v1/productOsago/auto/type?lang=") + lang.toLatin1());
        QVERIFY(!s.b.server.last().hasHeader("Authorization"));
        // Rows are sorted by name whatever order the server sends.
        QCOMPARE(names(model.items()), QStringList({"Автобус", "Легковой"}));
        QVERIFY(marked(model.items()).isEmpty());
        QCOMPARE(model.titleKey(), QStringLiteral("vehicle_category"));
    }

    // The makes of the current category (0 without one), the models of the current make.
    void makesAndModelsByCurrentPick_data() {
        QTest::addColumn<std::optional<qint64>>("category");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("car") << std::optional<qint64>(640189240) << QByteArray("/api/v1/productOsago/auto/marka?type_id=640189240&lang=ru");
        // Without a category the makes are requested with type_id=0.
        QTest::newRow("no category") << std::optional<qint64>() << QByteArray("/api/v1/productOsago/auto/marka?type_id=0&lang=ru");
    }
    void makesAndModelsByCurrentPick() {
        QFETCH(std::optional<qint64>, category);
        QFETCH(QByteArray, target);
        Steps s;
        s.b.server.on("GET", "/api/v1/productOsago/auto/marka", jsonText(kMakes));
        s.b.server.on("GET", "/api/v1/productOsago/auto/model", jsonText(R"({"data":[{"id":8,"type_id":3,"name":"Vesta"}]})"));
        OSAGOVehicleCubit vehicle(false);
        // The holder opens with only the category picked, or with an empty entity for the "no
        // category" row.
        vehicle.initState(chainState(category ? picks(*category) : OSAGOVehicleEntity{}, {}));
        OSAGOCarModelCubit makes(s.b.repository);
        OSAGOCarModelViewModel makeStep(vehicle, makes, *s.drafts, *s.router);
        makeStep.load();
        QTRY_VERIFY(!makeStep.waiting());
        QCOMPARE(s.b.server.last().target, target);
        QVERIFY(!s.b.server.last().hasHeader("Authorization"));
        // The title key follows the category. Without one it falls back to the special equipment
        // key.
        QCOMPARE(makeStep.titleKey(), category ? QStringLiteral("car_brand") : QStringLiteral("special_equipment_brand"));

        // Sorted, the makes are KAMAZ, Kia, "Kia Rio ", Lada, Skoda Kamiq, so row 3 is Lada with
        // id 3.
        makeStep.tap(3); // Lada
        QCOMPARE(vehicle.state().osagoEntity->carModel, std::optional(item(QStringLiteral("Lada"), 3)));
        QTRY_COMPARE(s.top(), OSAGOAutomobileModelRoute::name);
        // The pushed route carries the same holder, so the next step edits the same picks.
        QCOMPARE(s.topArgs<OSAGOAutomobileModelRouteArgs>()->osagoVehicleCubit->get(), &vehicle);

        OSAGOAutomobileModelCubit models(s.b.repository);
        OSAGOAutomobileModelViewModel modelStep(vehicle, models, *s.drafts, *s.router);
        // The nameplate already shows the make before the models are loaded.
        QCOMPARE(modelStep.nameplateTexts(), QStringList{QStringLiteral("Lada")});
        modelStep.load();
        QTRY_VERIFY(!modelStep.waiting());
        // Models are requested with Lada's id as marka_id.
        QCOMPARE(s.b.server.last().target, QByteArray("/api/v1/productOsago/auto/model?marka_id=3&lang=ru"));
        QVERIFY(!s.b.server.last().hasHeader("Authorization"));
        modelStep.tap(0);
        QCOMPARE(vehicle.state().osagoEntity->automobileModel, std::optional(item(QStringLiteral("Vesta"), 8)));
        QTRY_COMPARE(s.top(), OSAGOYearOfIssueRoute::name);
    }

    // A failed load: one banner with the error's message, an empty list, nothing to pick.
    void failedLoadShowsOneBanner_data() {
        QTest::addColumn<TestBackend::Answer>("answer");
        // One row answers 500 with a message, the other with no body. Each must end in one banner
        // and an empty list.
        QTest::newRow("server error") << TestBackend::json(QByteArray(R"({"message":"Сервис недоступен"})"), 500);
        QTest::newRow("no body") << TestBackend::empty();
    }
    void failedLoadShowsOneBanner() {
        QFETCH(TestBackend::Answer, answer);
        Steps s;
        s.b.server.on("GET", "/api/v1/productOsago/auto/type", answer);
        s.b.server.on("GET", "/api/v1/productOsago/auto/marka", answer);
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(std::nullopt);
        OSAGOCategoryCubit categories(s.b.repository);
        OSAGOVehicleCategoryViewModel model(vehicle, categories, *s.drafts, *s.router);
        // Banners already shown are counted first, so only those raised by this load are compared.
        const int banners = snackBarCount();
        model.load();
        QTRY_VERIFY(!model.waiting());
        QCOMPARE(snackBarCount(), banners + 1);
        QCOMPARE(lastSnackBar()->title(), translate("error"));
        QVERIFY(!lastSnackBar()->subtitle().isEmpty());
        // The banner's subtitle is the message kept in the cubit's error.
        QCOMPARE(lastSnackBar()->subtitle(), categories.state().error->message);
        QCOMPARE(model.items()->rowCount(), 0);
        QCOMPARE(model.emptyKey(), QStringLiteral("list_is_empty"));
        // A tap on an empty list neither pushes a page nor writes a pick into the holder.
        model.tap(0);
        QCOMPARE(s.router->depth(), 1);
        QCOMPARE(vehicle.state().osagoEntity, std::optional(OSAGOVehicleEntity{}));

        // The make step with a search text: still one banner, "nothing found".
        OSAGOCarModelCubit makes(s.b.repository);
        OSAGOCarModelViewModel makeStep(vehicle, makes, *s.drafts, *s.router);
        makeStep.load();
        QTRY_VERIFY(!makeStep.waiting());
        QCOMPARE(snackBarCount(), banners + 2);
        // Typing a search after the failure raises no second banner, and the empty key becomes
        // "nothing found".
        makeStep.setSearchText(QStringLiteral("ki"));
        QCOMPARE(snackBarCount(), banners + 2);
        QCOMPARE(makeStep.emptyKey(), QStringLiteral("not_everything_found"));
    }

    // ---- search, titles, marks ------------------------------------------------------------------

    void searchFilter_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("emptyKey");
        QTest::addColumn<QStringList>("letters"); // the makes are grouped under their first letters
        // The full list in display order, as it is shown with an empty search.
        const QStringList all{"KAMAZ", "Kia", "Kia Rio ", "Lada", "Skoda Kamiq"};
        QTest::newRow("empty: all") << QString() << all << QString() << QStringList{"K", "L", "S"};
        QTest::newRow("lower case") << QStringLiteral("ka") << QStringList{"KAMAZ", "Skoda Kamiq"} << QString()
                                    << QStringList{"K", "S"};
        QTest::newRow("upper case finds the same") << QStringLiteral("KA") << QStringList{"KAMAZ", "Skoda Kamiq"}
                                                   << QString() << QStringList{"K", "S"};
        // The search is not trimmed, so "kia " matches "Kia Rio " but not "Kia".
        QTest::newRow("trailing blank counts") << QStringLiteral("kia ") << QStringList{"Kia Rio "} << QString()
                                               << QStringList{"K"};
        QTest::newRow("no match") << QStringLiteral("zzz") << QStringList() << QStringLiteral("not_everything_found")
                                  << QStringList();
    }
    void searchFilter() {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        QFETCH(QString, emptyKey);
        QFETCH(QStringList, letters);
        Steps s;
        s.b.server.on("GET", "/api/v1/productOsago/auto/marka", jsonText(kMakes));
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(chainState(picks(640189240), {}));
        OSAGOCarModelCubit makes(s.b.repository);
        OSAGOCarModelViewModel step(vehicle, makes, *s.drafts, *s.router);
        step.load();
        QTRY_VERIFY(!step.waiting());
        step.setSearchText(search);
        QCOMPARE(step.searchText(), search);
        QCOMPARE(names(step.items()), shown);
        QCOMPARE(step.emptyKey(), emptyKey);
        QStringList bands;
        // A header row starts a new first letter, and its letter is collected to compare with the
        // expected groups.
        for (const auto& row : step.items()->rows()) {
            if (row.header) bands << row.letter;
            QCOMPARE(row.divider, !row.header); // dividers only between the rows of one letter
        }
        QCOMPARE(bands, letters);
        // A tap on a filtered row picks that row, not the row at that place of the whole list.
        if (shown.size() > 1) {
            // Row 1 of the filtered list, such as "Skoda Kamiq" for "ka", must be the make picked.
            step.tap(1);
            QCOMPARE(vehicle.state().osagoEntity->carModel->name, std::optional(shown.at(1)));
        }
    }

    // A keystroke removes or brings back the rows it concerns, a run at a time, and never resets
    // the list: the rows that stay keep their delegates (2,000 makes, the two-letter search).
    void keystrokeChangesRowsNotTheList() {
        Steps s;
        // Builds 2,000 makes named by the kind and the id: every third one, starting with id 1, is
        // Kia (667 in all), and the others are Lada (1,333).
        QByteArray makes = R"({"data":[)";
        for (int i = 0; i < 2000; ++i)
            makes += QStringLiteral(R"({"id":%1,"type_id":640189240,"name":"%2 %1"},)").arg(i + 1).arg(i % 3 ? "Lada" : "Kia").toUtf8();
        // Replaces the trailing comma of the last entry with the closing bracket.
        makes.back() = ']';
        makes += '}';
        s.b.server.on("GET", "/api/v1/productOsago/auto/marka", TestBackend::json(makes));
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(chainState(picks(640189240), {}));
        OSAGOCarModelCubit cubit(s.b.repository);
        OSAGOCarModelViewModel step(vehicle, cubit, *s.drafts, *s.router);
        step.load();
        QTRY_COMPARE(step.items()->rowCount(), 2000);
        // The tester checks each model signal for consistency while the search changes.
        QAbstractItemModelTester tester(step.items(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(step.items(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(step.items(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(step.items(), &QAbstractItemModel::rowsRemoved);
        step.setSearchText(QStringLiteral("ki"));
        // "kia 1" keeps the Kia ids that start with 1 and are 1 more than a multiple of three: 1,
        // then 4 of 10 to 19, 34 of 100 to 199 and 334 of 1000 to 1999, so 373.
        QCOMPARE(step.items()->rowCount(), 667);
        step.setSearchText(QStringLiteral("kia 1"));
        QCOMPARE(step.items()->rowCount(), 373);
        step.setSearchText(QString());
        QCOMPARE(step.items()->rowCount(), 2000);
        QCOMPARE(resets.count(), 0);
        // Three changes stay within 20 removal and 20 insertion signals, so rows move in runs and
        // not one at a time.
        QVERIFY2(removes.count() <= 20, qPrintable(QString::number(removes.count())));
        QVERIFY2(inserts.count() <= 20, qPrintable(QString::number(inserts.count())));
        // After clearing, the list is sorted again with "Kia 1" first, heading the K group.
        QCOMPARE(step.items()->rows().first().name, QStringLiteral("Kia 1"));
        QVERIFY(step.items()->rows().first().header);
    }

    void makeTitles_data() {
        QTest::addColumn<qint64>("category");
        QTest::addColumn<QString>("key");
        QTest::newRow("bus") << qint64(640180230) << "bus_brand";
        QTest::newRow("truck") << qint64(640183000) << "truck_make";
        QTest::newRow("car") << qint64(640189240) << "car_brand";
        QTest::newRow("motorcycle") << qint64(640210140) << "motorcycle_or_scooter_brand";
        QTest::newRow("tram") << qint64(640243650) << "tram_brand";
        QTest::newRow("trolleybus") << qint64(640243660) << "trolleybus_brand";
        QTest::newRow("other") << qint64(640999999) << "special_equipment_brand";
        QTest::newRow("none") << qint64(0) << "special_equipment_brand";
    }
    void makeTitles() {
        QFETCH(qint64, category);
        QFETCH(QString, key);
        // A pure rule, so no back end is needed. Any category not listed falls to the special
        // equipment key.
        QCOMPARE(OSAGOVehicleRules::makeTitleKey(category), key);
        // The key must have a real translation, not fall back to the key itself.
        QVERIFY(!translate(key).isEmpty() && translate(key) != key);
    }

    // A stored identifier reads as a whole number (a fraction cut off); one that is no number or
    // lies beyond the integers reads as missing, and a category beyond int is no category.
    void storedIdentifiers_data() {
        QTest::addColumn<std::optional<double>>("stored");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("category");
        QTest::newRow("car") << std::optional(640189240.0) << qint64(640189240) << 640189240;
        QTest::newRow("fraction") << std::optional(3.7) << qint64(3) << 3;
        QTest::newRow("absent") << std::optional<double>() << qint64(0) << 0;
        QTest::newRow("1e20") << std::optional(1e20) << qint64(0) << 0;
        QTest::newRow("-1e20") << std::optional(-1e20) << qint64(0) << 0;
        // 2^63 lies just beyond the largest qint64 and so reads as missing.
        QTest::newRow("2^63") << std::optional(9223372036854775808.0) << qint64(0) << 0;
        QTest::newRow("NaN") << std::optional(std::nan("")) << qint64(0) << 0;
        QTest::newRow("infinity") << std::optional(std::numeric_limits<double>::infinity()) << qint64(0) << 0;
        // 3e9 fits in qint64 as an identifier but not in int, so the year step sees no category.
        QTest::newRow("beyond int") << std::optional(3e9) << qint64(3000000000) << 0;
    }
    void storedIdentifiers() {
        QFETCH(std::optional<double>, stored);
        QFETCH(qint64, id);
        QFETCH(int, category);
        const OSAGOItemEntity picked{QStringLiteral("x"), stored};
        // The identifier is truncated toward zero, and the year text is empty for 0.
        QCOMPARE(OSAGOVehicleRules::idOf(picked), id);
        QCOMPARE(OSAGOVehicleRules::yearText(picked), id == 0 ? QString() : QString::number(id));
        Steps s;
        OSAGOVehicleEntity current;
        current.vehicleCategory = picked;
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(chainState(current, {}));
        OSAGOYearOfIssueViewModel step(vehicle, *s.drafts, *s.router, s.b.clock);
        // The year step reads the category as an int, so values beyond int become 0.
        QCOMPARE(step.categoryId(), category);
    }

    // Marks and the pre-filled search read the holder's history (substring rules).
    void historyMarksAndPrefills() {
        Steps s;
        s.b.server.on("GET", "/api/v1/productOsago/auto/type", jsonText(kCategories));
        s.b.server.on("GET", "/api/v1/productOsago/auto/marka", jsonText(kMakes));
        OSAGOVehicleEntity history = picks(640189240, QStringLiteral("Kia Rio "), QStringLiteral("Rio"));
        history.vehicleCategory = item(QStringLiteral("Легковой"), 640189240);
        // The holder opens with the history equal to the current picks, so the history marks the
        // category, make and model.
        OSAGOVehicleCubit vehicle(true);
        vehicle.initState(chainState(history, history, true));

        OSAGOCategoryCubit categories(s.b.repository);
        OSAGOVehicleCategoryViewModel categoryStep(vehicle, categories, *s.drafts, *s.router);
        categoryStep.load();
        QTRY_VERIFY(!categoryStep.waiting());
        // The category picked before is marked.
        QCOMPARE(marked(categoryStep.items()), QStringList{QStringLiteral("Легковой")});

        // The same category again: the make opens searched and marked.
        categoryStep.tap(1);
        OSAGOVehicleEntity onlyCategory;
        onlyCategory.vehicleCategory = item(QStringLiteral("Легковой"), 640189240);
        QCOMPARE(vehicle.state().osagoEntity, std::optional(onlyCategory));
        QCOMPARE(vehicle.state().osagoHistoryEntity, std::optional(history));
        {
            OSAGOCarModelCubit makes(s.b.repository);
            OSAGOCarModelViewModel makeStep(vehicle, makes, *s.drafts, *s.router);
            makeStep.load();
            QTRY_VERIFY(!makeStep.waiting());
            // The search opens with the history's make, so only that make is listed.
            QCOMPARE(makeStep.searchText(), QStringLiteral("Kia Rio "));
            QCOMPARE(names(makeStep.items()), QStringList{QStringLiteral("Kia Rio ")});
            QCOMPARE(marked(makeStep.items()), QStringList{QStringLiteral("Kia Rio ")});
            // Cleared, the whole list shows; "Kia" is marked too (the history name contains it).
            makeStep.setSearchText(QString());
            // Marking compares by substring, so "Kia" is marked because the history name "Kia Rio
            // " contains it.
            QCOMPARE(marked(makeStep.items()), QStringList({"Kia", "Kia Rio "}));
        }

        // Another category: the make step opens empty and unmarked.
        categoryStep.tap(0);
        OSAGOCarModelCubit makes(s.b.repository);
        OSAGOCarModelViewModel makeStep(vehicle, makes, *s.drafts, *s.router);
        makeStep.load();
        QTRY_VERIFY(!makeStep.waiting());
        QCOMPARE(makeStep.searchText(), QString());
        QCOMPARE(makeStep.titleKey(), QStringLiteral("bus_brand"));
        QVERIFY(marked(makeStep.items()).isEmpty());
        // The server answers with the same five makes whatever the category.
        QCOMPARE(makeStep.items()->rowCount(), 5);
    }

    // ---- year -----------------------------------------------------------------------------------

    void yearsOnTheClock() {
        Steps s;
        // Sets the current year, which the year list starts from.
        s.b.clock.setNow(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
        OSAGOVehicleCubit vehicle(false);
        OSAGOVehicleEntity history = picks(640189240, QStringLiteral("Lada"), QStringLiteral("Vesta"));
        history.yearOfIssue = item(translate("year_of_issue"), 2020);
        vehicle.initState(chainState(picks(640189240, QStringLiteral("Lada"), QStringLiteral("Vesta")), history));
        OSAGOYearOfIssueViewModel step(vehicle, *s.drafts, *s.router, s.b.clock);
        QCOMPARE(step.nameplateTexts(), QStringList({"Lada", "Vesta"}));
        QStringList expected;
        // Twenty years from the current year downwards, then "previously" at row 20.
        for (int y = 2025; y >= 2006; --y) expected << QString::number(y);
        expected << translate("previously");
        QCOMPARE(names(step.items()), expected);
        // The history year 2020 is marked.
        QCOMPARE(marked(step.items()), QStringList{QStringLiteral("2020")});

        // "previously" stores 0 and, as the history year, marks no row.
        step.tap(20);
        // The tap writes year 0 into both the current picks and the history.
        QCOMPARE(vehicle.state().osagoEntity->yearOfIssue, std::optional(item(translate("year_of_issue"), 0)));
        QCOMPARE(vehicle.state().osagoHistoryEntity->yearOfIssue, std::optional(item(translate("year_of_issue"), 0)));
        QVERIFY(marked(step.items()).isEmpty());
        QCOMPARE(OSAGOVehicleRules::yearText(vehicle.state().osagoEntity->yearOfIssue), QString());
    }

    // Cars, trucks and buses enter a property; the others go straight to the purpose.
    void stepAfterYear_data() {
        QTest::addColumn<qint64>("category");
        QTest::addColumn<QString>("next");
        QTest::newRow("car") << qint64(640189240) << OSAGOVehiclePropertiesRoute::name;
        QTest::newRow("truck") << qint64(640183000) << OSAGOVehiclePropertiesRoute::name;
        QTest::newRow("bus") << qint64(640180230) << OSAGOVehiclePropertiesRoute::name;
        QTest::newRow("motorcycle") << qint64(640210140) << OSAGOPurposeUsingVehicleRoute::name;
        QTest::newRow("tram") << qint64(640243650) << OSAGOPurposeUsingVehicleRoute::name;
        QTest::newRow("trolleybus") << qint64(640243660) << OSAGOPurposeUsingVehicleRoute::name;
        QTest::newRow("special equipment") << qint64(12) << OSAGOPurposeUsingVehicleRoute::name;
    }
    void stepAfterYear() {
        QFETCH(qint64, category);
        QFETCH(QString, next);
        Steps s;
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(chainState(picks(category), {}));
        OSAGOYearOfIssueViewModel step(vehicle, *s.drafts, *s.router, s.b.clock);
        // The category counts as it was when the page was built.
        vehicle.setVehicleCategory(QStringLiteral("x"), category == 640189240 ? 12 : 640189240);
        step.tap(0);
        QTRY_COMPARE(s.top(), next);
    }

    // ---- properties -----------------------------------------------------------------------------

    void propertyRanges_data() {
        QTest::addColumn<qint64>("category");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("messageKey");
        // Ranges per category: truck mass from 3.5 to 100 with a dot only, car power from 20, bus
        // seats above 4, any other from 0 and below 1000. Letters never parse.
        const qint64 truck = 640183000, car = 640189240, bus = 640180230, moto = 640210140;
        QTest::newRow("truck 3.5") << truck << "3.5" << "";
        QTest::newRow("truck 100") << truck << "100" << "";
        QTest::newRow("truck 3.4") << truck << "3.4" << "invalid_mas";
        QTest::newRow("truck 100.1") << truck << "100.1" << "invalid_mas";
        QTest::newRow("truck decimal comma") << truck << "3,5" << "invalid_mas";
        QTest::newRow("truck empty") << truck << "" << "error_empty_field";
        QTest::newRow("car 20") << car << "20" << "";
        QTest::newRow("car 19") << car << "19" << "invalid_range_h_p";
        QTest::newRow("car 999") << car << "999" << "";
        QTest::newRow("bus 4") << bus << "4" << "invalid_places";
        QTest::newRow("bus 110") << bus << "110" << "";
        QTest::newRow("other 0") << moto << "0" << "";
        QTest::newRow("other 1000") << moto << "1000" << "invalid_value";
        QTest::newRow("letters") << car << "abc" << "invalid_range_h_p";
    }
    void propertyRanges() {
        QFETCH(qint64, category);
        QFETCH(QString, text);
        QFETCH(QString, messageKey);
        Steps s;
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(chainState(picks(category), {}));
        OSAGOVehiclePropertiesForm form(vehicle, *s.drafts, *s.router);
        // The empty field message is shown with a leading space.
        const QString expected = messageKey.isEmpty() ? QString()
            : messageKey == QLatin1String("error_empty_field") ? QLatin1Char(' ') + translate(messageKey)
                                                                : translate(messageKey);
        QCOMPARE(form.errorOf(text), expected);
        form.setText(text);
        // submit() succeeds and stores the property only for a valid text. Only then is the
        // purpose step pushed; otherwise the root stays alone.
        QCOMPARE(form.submit(), messageKey.isEmpty());
        QCOMPARE(vehicle.state().osagoEntity->vehicleProperties.has_value(), messageKey.isEmpty());
        if (messageKey.isEmpty()) QTRY_COMPARE(s.top(), OSAGOPurposeUsingVehicleRoute::name);
        else QCOMPARE(s.router->depth(), 1);
    }

    void propertyFieldByCategory_data() {
        QTest::addColumn<qint64>("category");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::newRow("bus") << qint64(640180230) << "number_of_passenger_seats" << "number_of_seats_pcs";
        QTest::newRow("truck") << qint64(640183000) << "permissible_maximum_weight" << "mass_ton";
        QTest::newRow("car") << qint64(640189240) << "vehicle_power_car" << "power_h_p";
        QTest::newRow("other") << qint64(640243650) << "vehicle_power" << "vehicle_power";
    }
    void propertyFieldByCategory() {
        QFETCH(qint64, category);
        QFETCH(QString, title);
        QFETCH(QString, label);
        Steps s;
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(chainState(picks(category), {}));
        OSAGOVehiclePropertiesForm form(vehicle, *s.drafts, *s.router);
        QCOMPARE(form.titleKey(), title);
        QCOMPARE(form.labelKey(), label);
    }

    // The field opens with the value entered before; the purpose's nameplate rounds it.
    void propertyPrefillAndNameplate_data() {
        QTest::addColumn<qint64>("category");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("nameplate");
        QTest::newRow("power 150") << qint64(640189240) << 150.0 << "150" << QStringLiteral("150 л.с.");
        QTest::newRow("power 100 keeps its zeros") << qint64(640189240) << 100.0 << "100" << QStringLiteral("100 л.с.");
        // The field shows 3.5, while the purpose nameplate rounds it to 4 t.
        QTest::newRow("mass 3.5") << qint64(640183000) << 3.5 << "3.5" << QStringLiteral("4 т.");
        QTest::newRow("seats 20") << qint64(640180230) << 20.0 << "20" << QStringLiteral("20 м.");
        // A category with no unit shows the rounded value alone: 99.4 becomes 99.
        QTest::newRow("no unit") << qint64(12) << 99.4 << "99.4" << QStringLiteral("99");
    }
    void propertyPrefillAndNameplate() {
        QFETCH(qint64, category);
        QFETCH(double, value);
        QFETCH(QString, field);
        QFETCH(QString, nameplate);
        Steps s;
        OSAGOVehicleEntity v = picks(category, QStringLiteral("Lada"), QStringLiteral("Vesta"));
        v.yearOfIssue = item(translate("year_of_issue"), 2020);
        v.vehicleProperties = item(translate("osago_value_property"), value);
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(chainState(v, v));
        OSAGOVehiclePropertiesForm form(vehicle, *s.drafts, *s.router);
        QCOMPARE(form.text(), field);
        // The properties step shows make, model and year. The purpose step adds the rounded
        // property with its unit.
        QCOMPARE(form.nameplateTexts(), QStringList({"Lada", "Vesta", "2020"}));
        OSAGOPurposeUseVehicleCubit purposes(s.b.repository);
        OSAGOPurposeUsingVehicleViewModel purpose(vehicle, purposes, *s.drafts, *s.router);
        QCOMPARE(purpose.nameplateTexts(), QStringList({"Lada", "Vesta", "2020", nameplate}));
    }

    void historyValueHandler_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Trailing zeros after a decimal point and a bare point are dropped, while the zeros of a
        // whole number stay: 150.0 becomes 150, and 100 stays 100.
        QTest::newRow("150.0") << "150.0" << "150";
        QTest::newRow("3.50") << "3.50" << "3.5";
        QTest::newRow("3.5") << "3.5" << "3.5";
        QTest::newRow("100") << "100" << "100";
        QTest::newRow("10") << "10" << "10";
    }
    void historyValueHandler() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(OSAGOVehicleRules::_vehiclePropertiesHistoryValueHandler(text), shown);
    }

    // ---- purpose and the chain's write --------------------------------------------------------------

    void purposeListAfterAPause() {
        Steps s;
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(chainState(picks(640189240), {}));
        OSAGOPurposeUseVehicleCubit purposes(s.b.repository);
        OSAGOPurposeUsingVehicleViewModel step(vehicle, purposes, *s.drafts, *s.router);
        step.load();
        QVERIFY(step.waiting());
        // One millisecond short of the pause the list is still pending. It appears only at the
        // full second.
        s.b.clock.advance(999ms);
        QVERIFY(step.waiting());
        s.b.clock.advance(1ms);
        QTRY_VERIFY(!step.waiting());
        QCOMPARE(names(step.items()), QStringList{translate("personal")});
        // The purpose list comes without any request to the server.
        QCOMPARE(s.b.server.count(), 0);
    }

    // Completing the chain writes the vehicle part once and drops the price; the next page
    // depends on where the chain was opened from.
    void purposeCommitsTheChain_data() {
        QTest::addColumn<bool>("isDraft");
        QTest::addColumn<bool>("timelineBelow");
        QTest::addColumn<QString>("top");
        // A chain opened with isDraft false goes on to the vehicle document. One opened with
        // isDraft true returns to a timeline.
        QTest::newRow("new draft") << false << false << OSAGOVehicleInformationRoute::name;
        QTest::newRow("new draft, opened over a timeline") << false << true << OSAGOVehicleInformationRoute::name;
        QTest::newRow("from the timeline") << true << true << OSAGOTimelineRoute::name;
        QTest::newRow("from the timeline, none below") << true << false << OSAGOTimelineRoute::name;
    }
    void purposeCommitsTheChain() {
        QFETCH(bool, isDraft);
        QFETCH(bool, timelineBelow);
        QFETCH(QString, top);
        Steps s;
        // Draft 0 belongs to someone else and must stay without a vehicle.
        s.add(emptyDraft(QStringLiteral("other")));
        OSAGODraftEntity draft = fullDraft(QStringLiteral("mine"));
        draft.osagoAgrCalcEntity = premium();
        // Payment and attached photos are set, so the write can be shown to drop them along with
        // the price.
        draft.osagoPaymentEntity = OSAGOPaymentEntity{QStringLiteral("https://pay"), {}, {}};
        draft.osagoAttachDocumentState = readyPhotos();
        const int index = s.add(draft);
        // With timelineBelow the timeline is pushed first, so the category step sits over it at
        // depth 3; otherwise it sits at depth 2 over the root.
        if (timelineBelow) (void)s.router->push(OSAGOTimelineRoute({.index = index}));
        (void)s.router->push(OSAGOVehicleCategoryRoute({.isDraft = isDraft}));
        QTRY_COMPARE(s.router->depth(), timelineBelow ? 3 : 2);

        OSAGOVehicleCubit vehicle(isDraft);
        vehicle.initState(draft.osagoVehicleState);
        pickTruck(vehicle, translate("year_of_issue"), 2019, 18.5);
        // Midway nothing reaches the draft.
        QCOMPARE(s.at(index), s.drafts->getCurrentDraftItem());
        QCOMPARE(s.at(index).osagoVehicleState, draft.osagoVehicleState);
        QVERIFY(s.at(index).osagoAgrCalcEntity);

        PurposeStep purpose(s, vehicle);
        QVERIFY(purpose.shown());
        purpose.step.tap(0);

        // The saved vehicle equals the holder's state. Price, payment and photos are dropped, and
        // the insured part is kept.
        const OSAGODraftEntity saved = s.at(index);
        QCOMPARE(saved.osagoVehicleState, std::optional(vehicle.state()));
        QCOMPARE(saved.osagoVehicleState->osagoEntity->thePurposeOfUsingTheVehicle,
                 std::optional(item(translate("personal"), 640254020)));
        QCOMPARE(saved.osagoVehicleState->isDraft, std::optional(isDraft));
        QVERIFY(!saved.osagoAgrCalcEntity);
        QVERIFY(!saved.osagoPaymentEntity);
        QVERIFY(!saved.osagoAttachDocumentState);
        QCOMPARE(saved.osagoInsuredState, draft.osagoInsuredState);
        QVERIFY(!s.at(0).osagoVehicleState); // the other draft untouched

        QTRY_COMPARE(s.top(), top);
        if (top == OSAGOTimelineRoute::name) {
            // Either way the stack ends as root plus one timeline of this draft.
            QCOMPARE(s.topArgs<OSAGOTimelineRouteArgs>()->index.get(), index);
            // Back on the timeline below, not a second one over the chain; without one below, a new
            // one in the chain's place.
            QCOMPARE(s.router->depth(), 2);
        } else {
            // The vehicle document step is opened with isDraft false.
            QCOMPARE(s.topArgs<OSAGOVehicleInformationRouteArgs>()->isDraft, false);
        }
    }

    // The chain's write is stored: after a restart the draft holds the same vehicle, and a new pass
    // through the chain starts from it (a fractional property as typed, "previously" as year 0).
    void committedVehicleSurvivesARestart() {
        Steps s;
        const int index = s.add(emptyDraft(QStringLiteral("mine"))); // a new purchase: the chain starts empty
        OSAGOVehicleCubit vehicle(true);
        vehicle.initState(s.at(index).osagoVehicleState);
        // "previously" stores year 0, and the mass 3.5 is fractional.
        pickTruck(vehicle, translate("previously"), 0, 3.5);
        PurposeStep purpose(s, vehicle);
        QVERIFY(purpose.shown());
        purpose.step.tap(0);
        QCOMPARE(s.at(index).osagoVehicleState, std::optional(vehicle.state()));
        // The pending storage writes are completed, in reverse order, and the cubit's saves are
        // flushed before a second cubit reads the same storage.
        s.storage.completeAllInReverse();
        waitForTask(s.drafts->flushSaves());

        // A fresh draft cubit over the same storage stands in for the restarted app and restores
        // the current index and the drafts.
        OSAGODraftCubit again(s.b.repository, s.storage, s.b.talker, s.b.clock);
        waitForTask(again.recoverState());
        QCOMPARE(again.state().currentOSAGODraftIndex, std::optional(index));
        const OSAGODraftEntity restored = again.getCurrentDraftItem();
        QCOMPARE(restored.osagoVehicleState, std::optional(vehicle.state()));
        QVERIFY(!restored.osagoAgrCalcEntity);

        OSAGOVehicleCubit next(true);
        next.initState(restored.osagoVehicleState);
        OSAGOVehiclePropertiesForm properties(next, again, *s.router);
        // The fractional property comes back as typed. Year 0 marks no row, although the history
        // keeps it.
        QCOMPARE(properties.text(), QStringLiteral("3.5"));
        OSAGOYearOfIssueViewModel year(next, again, *s.router, s.b.clock);
        QCOMPARE(marked(year.items()), QStringList());
        QCOMPARE(next.state().osagoHistoryEntity->yearOfIssue->identifier, std::optional(0.0));
    }

    // The policy period returns the same way: to the timeline below, or a new one when none is.
    void policyPeriodReturnsToTheTimelineBelow_data() {
        QTest::addColumn<bool>("timelineBelow");
        QTest::newRow("timeline below") << true;
        QTest::newRow("none below") << false;
    }
    void policyPeriodReturnsToTheTimelineBelow() {
        QFETCH(bool, timelineBelow);
        Steps s;
        s.add(emptyDraft(QStringLiteral("other")));
        const int index = s.add(fullDraft(QStringLiteral("mine")));
        if (timelineBelow) {
            (void)s.router->push(OSAGOTimelineRoute({.index = 0})); // another draft's timeline
            (void)s.router->push(OSAGOTimelineRoute({.index = index}));
        }
        // The page the form must return to: the second timeline when there is one below, otherwise
        // the root.
        RoutePage* timeline = s.router->topPage();
        (void)s.router->push(OSAGOPolicyParametersRoute({.isDraft = true}));
        const int depth = s.router->depth();
        // A form opened with isDraft true over the current draft.
        OSAGOPolicyParametersForm form(*s.drafts, *s.router, s.storage, true, s.b.clock);
        form.setPeriod(form.pickerValues().first());
        form.setStart(QStringLiteral("19.01.2026"));
        QVERIFY(form.save());
        QTRY_COMPARE(s.top(), OSAGOTimelineRoute::name);
        QCOMPARE(s.topArgs<OSAGOTimelineRouteArgs>()->index.get(), index);
        if (timelineBelow) {
            // The policy page is popped back to that same timeline, one level lower.
            QCOMPARE(s.router->topPage(), timeline);
            QCOMPARE(s.router->depth(), depth - 1);
        } else {
            // The timeline takes the place of the step that opened it.
            QCOMPARE(s.router->depth(), depth);
        }
    }

    // A timeline pushed at the end of a chain of steps ends that chain: the step pages right under
    // it go (each holds an old working copy of the draft); a page of another kind and what lies
    // below it stay.
    void aPushedTimelineEndsTheChain_data() {
        // "below" lists the routes pushed between the root and the policy page. "left" lists the
        // stack expected after saving.
        QTest::addColumn<QStringList>("below");
        QTest::addColumn<QStringList>("left");
        const QString timeline = OSAGOTimelineRoute::name;
        QTest::newRow("the whole chain")
            << QStringList{OSAGOVehicleCategoryRoute::name, OSAGOCarModelRoute::name, OSAGOAutomobileModelRoute::name,
                           OSAGOYearOfIssueRoute::name, OSAGOVehiclePropertiesRoute::name,
                           OSAGOPurposeUsingVehicleRoute::name, OSAGOVehicleInformationRoute::name,
                           OSAGOInsuredRoute::name, OSAGOOwnerRoute::name, OSAGODriversRoute::name}
            << QStringList{RootRoute::name, timeline};
        QTest::newRow("the policy period alone") << QStringList() << QStringList{RootRoute::name, timeline};
        QTest::newRow("another page under the chain")
            << QStringList{LoginRoute::name, OSAGOInsuredRoute::name, OSAGODriversRoute::name}
            << QStringList{RootRoute::name, LoginRoute::name, timeline};
        QTest::newRow("a step under another page")
            << QStringList{OSAGOInsuredRoute::name, LoginRoute::name, OSAGODriversRoute::name}
            << QStringList{RootRoute::name, OSAGOInsuredRoute::name, LoginRoute::name, timeline};
        QTest::newRow("another draft's timeline under the chain")
            << QStringList{timeline, OSAGODriversRoute::name} << QStringList{RootRoute::name, timeline, timeline};
    }
    void aPushedTimelineEndsTheChain() {
        QFETCH(QStringList, below);
        QFETCH(QStringList, left);
        Steps s;
        s.add(emptyDraft(QStringLiteral("other")));
        const int index = s.add(fullDraft(QStringLiteral("mine")));
        OSAGOVehicleCubit vehicle(false);
        // These routes take the holder as their argument.
        const QStringList withHolder{OSAGOCarModelRoute::name, OSAGOAutomobileModelRoute::name,
                                     OSAGOYearOfIssueRoute::name, OSAGOVehiclePropertiesRoute::name,
                                     OSAGOPurposeUsingVehicleRoute::name};
        for (const QString& name : below) {
            QVariantMap args;
            // Arguments per route kind: a timeline gets index 0 (the other draft), holder routes
            // get the vehicle, other OSAGO routes get isDraft false, and any other route gets
            // none.
            if (name == OSAGOTimelineRoute::name) args[QStringLiteral("index")] = 0;
            else if (withHolder.contains(name)) args[QStringLiteral("osagoVehicleCubit")] = QVariant::fromValue<QObject*>(&vehicle);
            else if (name.startsWith(QLatin1String("OSAGO"))) args[QStringLiteral("isDraft")] = false;
            QVERIFY2(s.router->pushNamed(name, args), qPrintable(name));
        }
        (void)s.router->push(OSAGOPolicyParametersRoute({.isDraft = false}));
        // The root and the policy page come on top of the pushed routes.
        QTRY_COMPARE(s.router->depth(), int(below.size()) + 2);
        OSAGOPolicyParametersForm form(*s.drafts, *s.router, s.storage, false, s.b.clock);
        form.setPeriod(form.pickerValues().first());
        form.setStart(QStringLiteral("19.01.2026"));
        QVERIFY(form.save());
        QTRY_COMPARE(s.top(), OSAGOTimelineRoute::name);
        QCOMPARE(s.topArgs<OSAGOTimelineRouteArgs>()->index.get(), index);
        QStringList names;
        // Reads the route names of the whole stack from the bottom up.
        for (const RoutePage* page : s.router->pages()) names << page->routeName();
        QCOMPARE(names, left);
    }

    // Without a current draft the period's save writes nothing (the storage record neither),
    // shows the error banner and stays.
    void policyPeriodWithoutCurrentDraft_data() {
        QTest::addColumn<bool>("withDrafts");
        QTest::newRow("no drafts") << false;
        QTest::newRow("index removed") << true;
    }
    void policyPeriodWithoutCurrentDraft() {
        QFETCH(bool, withDrafts);
        Steps s;
        if (withDrafts) {
            s.add(fullDraft(QStringLiteral("a")));
            // Removing the current draft also clears the current index.
            s.drafts->removeItemListToIndex(s.add(fullDraft(QStringLiteral("b"))));
            QVERIFY(!s.drafts->state().currentOSAGODraftIndex);
        }
        (void)s.router->push(OSAGOPolicyParametersRoute({.isDraft = true}));
        const int depth = s.router->depth();
        // Kept to prove that the failed save leaves the drafts unchanged.
        const OSAGODraftState before = s.drafts->state();
        OSAGOPolicyParametersForm form(*s.drafts, *s.router, s.storage, true, s.b.clock);
        form.setPeriod(form.pickerValues().first());
        form.setStart(QStringLiteral("19.01.2026"));
        const int banners = snackBarCount();
        QVERIFY(!form.save());
        QCOMPARE(snackBarCount(), banners + 1);
        QCOMPARE(lastSnackBar()->title(), translate("error"));
        QCOMPARE(lastSnackBar()->subtitle(), translate("exc_something_went_wrong"));
        QCOMPARE(s.drafts->state(), before);
        // The start date is not written to storage either.
        QVERIFY(!s.storage.contains(QString::fromLatin1(StorageKeys::insurancePeriodStartDate)));
        // A short wait shows that no navigation arrives later.
        QTest::qWait(20);
        QCOMPARE(s.router->depth(), depth);
        QCOMPARE(s.top(), OSAGOPolicyParametersRoute::name);
    }

    // Leaving the chain midway: the draft and its price stay as they were.
    void leavingMidwayKeepsTheDraft() {
        Steps s;
        OSAGODraftEntity draft = fullDraft(QStringLiteral("keep"));
        draft.osagoAgrCalcEntity = premium();
        const int index = s.add(draft);
        const OSAGODraftEntity before = s.at(index);
        {
            OSAGOVehicleCubit vehicle(true);
            vehicle.initState(draft.osagoVehicleState);
            OSAGOYearOfIssueViewModel year(vehicle, *s.drafts, *s.router, s.b.clock);
            vehicle.pickVehicleCategory(QStringLiteral("Автобус"), 640180230);
            year.tap(3);
            QTRY_COMPARE(s.top(), OSAGOVehiclePropertiesRoute::name);
            OSAGOVehiclePropertiesForm properties(vehicle, *s.drafts, *s.router);
            properties.setText(QStringLiteral("40"));
            QVERIFY(properties.submit());
        }
        // The draft is unchanged, price included, although the category and property picks were
        // accepted.
        QCOMPARE(s.at(index), before);
    }

    // Without a current draft the purpose pick writes nothing and stays.
    void noCurrentDraftNoPush_data() {
        QTest::addColumn<bool>("withDrafts");
        QTest::newRow("no drafts") << false;
        QTest::newRow("index removed") << true;
    }
    void noCurrentDraftNoPush() {
        QFETCH(bool, withDrafts);
        Steps s;
        if (withDrafts) {
            s.add(fullDraft(QStringLiteral("a")));
            const int gone = s.add(fullDraft(QStringLiteral("b")));
            s.drafts->removeItemListToIndex(gone);
            QVERIFY(!s.drafts->state().currentOSAGODraftIndex);
        }
        const OSAGODraftState before = s.drafts->state();
        OSAGOVehicleCubit vehicle(false);
        vehicle.initState(chainState(picks(640189240), {}));
        PurposeStep purpose(s, vehicle);
        QVERIFY(purpose.shown());
        const int banners = snackBarCount();
        // With no current draft the tap raises the error banner, writes nothing and pushes no
        // page.
        purpose.step.tap(0);
        QCOMPARE(snackBarCount(), banners + 1);
        QCOMPARE(lastSnackBar()->title(), translate("error"));
        QCOMPARE(lastSnackBar()->subtitle(), translate("exc_something_went_wrong"));
        QCOMPARE(s.drafts->state(), before);
        QTest::qWait(20);
        QCOMPARE(s.router->depth(), 1);
    }
};

QTEST_MAIN(TestOSAGOVehicleSteps)
#include "tst_osago_vehicle_steps.moc"
