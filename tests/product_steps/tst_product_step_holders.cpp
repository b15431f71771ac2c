// The trip steps' holders and their buttons without QML: countries (question, list, search, limit,
// CIS flag, failure and retry), dates (kinds, date rules on a fixed today, days), purpose (rows,
// classes, professions), sums (CIS filter, currency, stored and misfit lists), programs (catalogue
// on virtual time), additional risks (switch, amounts with the sign, sports), ages (partial dates,
// limit) and travellers (start from dates, validity, policyholder mark, removals), with where each
// step's button leaves the draft and the page stack.

#include "foundation/localization/localization.h"
#include "features/product/domain/product_country_selection_cubit.h"
#include "features/product/domain/product_insurance_program_cubit.h"
#include "features/product/domain/product_number_and_age_of_lampoon_cubit.h"
#include "features/product/domain/product_program_insured_cubit.h"
#include "features/product/domain/product_purpose_of_the_trip_cubit.h"
#include "features/product/domain/product_sum_insured_cubit.h"
#include "features/product/domain/product_travel_dates_cubit.h"
#include "features/product/domain/product_travelers_cubit.h"
#include "features/product/presentation/steps/product_purpose_of_the_trip_form.h"
#include "features/product/presentation/steps/product_step_page.h"
#include "features/product/presentation/steps/product_travel_dates_form.h"
#include "tests/product_steps/steps_rig.h"
#include "tests/support/screen_test.h"
#include "tests/support/wait_for_task.h"
#include "features/product/product_routes.h"
#include "foundation/routing/root_route.h"

#include <QSignalSpy>
#include <QtTest>

using namespace steps_rig;
using test_support::waitForTask;

namespace {
// Looks a key up in the current localization, so expected texts follow the locale set in
// initTestCase.
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// Nine countries that the tests pick by id (12 France, 31 Belarus, 40 Armenia, 46 Italy among
// them). Russia (id 2) is expected to be dropped, id 7 has no short_name and is expected as an
// empty name, and "Шенген", which is not in this answer, is expected at the head of the list.
const QByteArray kCountries = "{\"data\": ["
                              "{\"id\": 12, \"short_name\": \"Франция\", \"code_okcm\": 250},"
                              "{\"id\": 2, \"short_name\": \"Россия\", \"code_okcm\": 643},"
                              "{\"id\": 31, \"short_name\": \"Беларусь\", \"code_okcm\": 112},"
                              "{\"id\": 40, \"short_name\": \"Армения\", \"code_okcm\": 51},"
                              "{\"id\": 44, \"short_name\": \"Казахстан\", \"code_okcm\": 398},"
                              "{\"id\": 45, \"short_name\": \"Киргизия\", \"code_okcm\": 417},"
                              "{\"id\": 46, \"short_name\": \"Италия\", \"code_okcm\": 380},"
                              "{\"id\": 7, \"code_okcm\": 4},"
                              "{\"id\": 47, \"short_name\": \"Африка Франкоязычная\", \"code_okcm\": 900}]}";
// Three abroad amounts (30 000, 50 000, 100 000) and two for Russia (100 000, 300 000); the holder
// is expected to show them with a space between the thousands.
const QByteArray kSums = "{\"data\": ["
                         "{\"trip_region\": \"abroad\", \"amount\": 30000},"
                         "{\"trip_region\": \"abroad\", \"amount\": 50000},"
                         "{\"trip_region\": \"abroad\", \"amount\": 100000},"
                         "{\"trip_region\": \"russia\", \"amount\": 100000},"
                         "{\"trip_region\": \"russia\", \"amount\": 300000}]}";

QStringList namesOf(const QList<ProductCountryEntity>& list) {
    QStringList out;
    for (const auto& c : list) out << c.name;
    return out;
}
QList<qint64> idsOf(const QList<ProductCountryEntity>& list) {
    QList<qint64> out;
    for (const auto& c : list) out << c.id;
    return out;
}
// Builds a sports value: the name fills the first and third fields, the second gets " en"
// appended, and the group defaults to cGroupSport1; risksButton passes cGroupSport3 to trigger the
// manual application rule.
ProductProgramInsuredValueEntity sport(const char* ru, const char* group = "cGroupSport1") {
    const QString name = QString::fromUtf8(ru);
    return ProductProgramInsuredValueEntity{name, name + QStringLiteral(" en"), name, QString::fromLatin1(group)};
}
// Gender is fixed to female with index 1, so two calls with equal arguments compare equal.
ProductTravelerEntity named(const QString& name, const QString& date, bool insured = false) {
    ProductTravelerEntity t;
    t.fullName = name;
    t.birthDate = date;
    t.isInsuredIsTheInsured = insured;
    t.gender = ProductGenderType::female;
    t.genderIndex = 1;
    return t;
}
} // namespace

// Each test slot gets a new Rig from init() and loses it in cleanup(), so back-end answers, drafts
// and the page stack never carry over between slots or data rows.
class TestProductStepHolders : public QObject {
    Q_OBJECT
    std::unique_ptr<Rig> m_rig;
    Rig& rig() { return *m_rig; }

    // A countries holder over the loopback back-end answering the list, answered "no" and loaded.
    std::unique_ptr<ProductCountrySelectionCubit> loadedCountries() {
        // The answer must be registered before the load starts.
        rig().server.on("GET", "/api/v1/countries", TestBackend::json(kCountries));
        auto c = std::make_unique<ProductCountrySelectionCubit>(rig().network, ProductCountrySelectionState{});
        // The opening question has to be settled first; countriesAskFirstThenLoadSorted shows
        // getCountries sends nothing while it is still open.
        c->setAbroad(false);
        waitForTask(c->getCountries());
        return c;
    }

private slots:
    // Every test runs in the Russian locale; t() and the expected names depend on it.
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() { m_rig = std::make_unique<Rig>(); }
    void cleanup() {
        // The rig goes first; then the overlays are dismissed and each top snack bar left on the
        // process-wide overlay is tapped, so a later test's lastSnackTitle is not read off a
        // banner from this one.
        m_rig.reset();
        OverlayService::instance().dismissAll();
        for (QObject* o : OverlayService::instance().snackBars()->items())
            if (auto* b = qobject_cast<TopSnackBarEntry*>(o)) b->tap();
    }

    // ---- countries -------------------------------------------------------------------------

    void countriesAskFirstThenLoadSorted() {
        rig().server.on("GET", "/api/v1/countries", TestBackend::json(kCountries));
        ProductCountrySelectionCubit c(rig().network, ProductCountrySelectionState{});
        // A fresh holder starts in the asking state, and getCountries sends nothing until the
        // question is answered.
        QVERIFY(c.asking());
        waitForTask(c.getCountries());
        QCOMPARE(rig().server.count(), 0); // no answer, no list
        // answer() starts the load itself; QTRY waits for the asynchronous reply.
        c.answer(false);
        QTRY_VERIFY(!c.state().countries.isEmpty());
        QCOMPARE(c.state().inYouAlreadyAbroad, std::optional<bool>(false));
        // Expected order: the Schengen entry, the nameless entry, then the rest alphabetically.
        QCOMPARE(namesOf(c.state().countries),
                 (QStringList{"Шенген", "", "Армения", "Африка Франкоязычная", "Беларусь", "Италия", "Казахстан",
                              "Киргизия", "Франция"}));
        QVERIFY(!idsOf(c.state().countries).contains(2)); // no Russia
        // Before any search the search list is the whole list, and the rows model has one row per
        // country.
        QCOMPARE(c.state().searchCountries, c.state().countries);
        QCOMPARE(c.rows()->rowCount(), c.state().countries.size());
        // Answered with a list: no second load.
        waitForTask(c.getCountries());
        QCOMPARE(rig().server.count(), 1);
    }

    // Search trims blanks and ignores case. In the rows where Belarus is picked, it stays among
    // the results whether it matches or not: "ита" gives Belarus and Italy, "zzz" gives Belarus
    // alone, so notFound stays false. An empty names list stands for the whole list.
    void countriesSearch_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("notFound");
        QTest::newRow("blanks around, any case") << " фрА " << QStringList{"Африка Франкоязычная", "Франция"} << false;
        QTest::newRow("capitals") << "ФРА" << QStringList{"Африка Франкоязычная", "Франция"} << false;
        QTest::newRow("picked country stays") << "ита" << QStringList{"Беларусь", "Италия"} << false;
        QTest::newRow("nothing matches") << "zzz" << QStringList{"Беларусь"} << false;
        QTest::newRow("blank keeps all") << "   " << QStringList{} << false;
    }
    void countriesSearch() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(bool, notFound);
        auto c = loadedCountries();
        // Belarus (id 31) is picked in every row except "blank keeps all" and the two rows whose
        // results include Африка Франкоязычная, which leaves "picked country stays" and "nothing
        // matches".
        const bool pickBelarus = QString::fromLatin1(QTest::currentDataTag()) != QLatin1String("blank keeps all")
            && !names.contains(QStringLiteral("Африка Франкоязычная"));
        if (pickBelarus) c->selectedCountry(31, true);
        c->searchCountries(text);
        QCOMPARE(c->state().searchText, text);
        if (names.isEmpty()) QCOMPARE(c->state().searchCountries, c->state().countries);
        else QCOMPARE(namesOf(c->state().searchCountries), names);
        QCOMPARE(c->notFound(), notFound);
    }

    // With nothing picked, a search that matches nothing leaves the results empty and sets
    // notFound; an empty search clears it and brings back every country.
    void countriesSearchWithoutMatchShowsNotFound() {
        auto c = loadedCountries();
        c->searchCountries(QStringLiteral("zzz"));
        QVERIFY(c->state().searchCountries.isEmpty());
        QVERIFY(c->notFound());
        c->searchCountries(QString());
        QVERIFY(!c->notFound());
        QCOMPARE(c->state().searchCountries.size(), c->state().countries.size());
    }

    // Five picks lock the list. The sixth, id 46, is refused and its row stays unselected:
    // countries[5] is Italy, after Шенген, the nameless entry, Армения, Африка Франкоязычная and
    // Беларусь. Dropping Belarus unlocks the list, and a new pick goes to the end, giving the
    // order 12, 40, 44, 45, 46; the chips model has one row per pick.
    void countriesLimitOfFive() {
        auto c = loadedCountries();
        for (qint64 id : {12, 31, 40, 44, 45}) c->selectedCountry(id, true);
        QVERIFY(c->locked());
        c->selectedCountry(46, true); // the sixth is refused
        QCOMPARE(idsOf(c->state().selectedCountries), (QList<qint64>{12, 31, 40, 44, 45}));
        QVERIFY(!c->state().countries[5].isSelected);
        c->selectedCountry(31, false); // a chip or a row drops one
        QVERIFY(!c->locked());
        c->selectedCountry(46, true);
        QCOMPARE(idsOf(c->state().selectedCountries), (QList<qint64>{12, 40, 44, 45, 46}));
        QCOMPARE(c->chips()->rowCount(), 5);
    }

    // In these rows the flag stays true while every pick is a CIS country; one France pick, or the
    // Schengen entry alone, clears it.
    void countriesCisFlag_data() {
        QTest::addColumn<QList<qint64>>("picked");
        QTest::addColumn<bool>("cis");
        QTest::newRow("Belarus alone") << QList<qint64>{31} << true;
        QTest::newRow("Belarus and Armenia") << QList<qint64>{31, 40} << true;
        QTest::newRow("Belarus and France") << QList<qint64>{31, 12} << false;
        QTest::newRow("Schengen") << QList<qint64>{650855857} << false;
    }
    void countriesCisFlag() {
        QFETCH(QList<qint64>, picked);
        QFETCH(bool, cis);
        auto c = loadedCountries();
        for (qint64 id : picked) c->selectedCountry(id, true);
        QCOMPARE(c->state().atLeastOneCountryIsPartOfTheCis, cis);
        for (qint64 id : picked) c->selectedCountry(id, false);
        QVERIFY(c->state().atLeastOneCountryIsPartOfTheCis); // nothing picked counts as CIS
    }

    // Picking or dropping an id that is not in the list emits no stateChanged and leaves the state
    // equal to what it was.
    void countriesUnknownIdChangesNothing() {
        auto c = loadedCountries();
        const ProductCountrySelectionState before = c->state();
        QSignalSpy spy(c.get(), &CubitBase::stateChanged);
        c->selectedCountry(999, true);
        c->selectedCountry(999, false);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(c->state(), before);
    }

    void countriesFailureShowsOnceThenRetry() {
        // The first request gets a 500 and the second the list, so the server's request count
        // tells the retry apart from the first load.
        rig().server.onSequence("GET", "/api/v1/countries",
                                {TestBackend::json(QByteArray("{}"), 500), TestBackend::json(kCountries)});
        ProductCountrySelectionCubit c(rig().network, ProductCountrySelectionState{});
        QSignalSpy failed(&c, &ProductCountrySelectionCubit::loadFailed);
        // answer(true) starts the load, as answer(false) does in the first test.
        c.answer(true);
        QTRY_VERIFY(c.failed());
        QCOMPARE(failed.count(), 1);
        // The failure signal carries a non-empty message for the banner.
        QVERIFY(!failed.first().first().toString().isEmpty());
        QVERIFY(c.state().countries.isEmpty());
        // Typing does not announce the failure again.
        c.searchCountries(QStringLiteral("a"));
        c.searchCountries(QStringLiteral("ab"));
        QCOMPARE(failed.count(), 1);
        c.retry();
        QTRY_VERIFY(!c.state().countries.isEmpty());
        QVERIFY(!c.failed());
        QCOMPARE(rig().server.count(), 2);
    }

    void countriesButtonSavesAndGoesOn_data() {
        QTest::addColumn<bool>("isDraft");
        QTest::newRow("further") << false;
        QTest::newRow("save from the price screen") << true;
    }
    void countriesButtonSavesAndGoesOn() {
        QFETCH(bool, isDraft);
        rig().newDraft();
        rig().open(ProductCountrySelectionRoute({.isDraft = isDraft}));
        auto c = loadedCountries();
        // The button text follows isDraft: "save" when saving from the price screen, "further"
        // otherwise.
        std::unique_ptr<ProductStepPage> page(ProductStepPage::countries(*c, rig().save(isDraft), nullptr));
        QCOMPARE(page->buttonText(), isDraft ? t("save") : t("further"));
        QVERIFY(!page->further()); // nothing picked: nothing written
        QVERIFY(!rig().draft().productCountrySelectionState);
        c->selectedCountry(12, true);
        QVERIFY(page->further());
        rig().settle();
        QCOMPARE(rig().draft().productCountrySelectionState->selectedCountries, c->state().selectedCountries);
        // Draft mode pops the country page back to the root; otherwise the dates page is pushed on
        // top.
        QCOMPARE(rig().stack().last(),
                 isDraft ? QString(RootRoute::name) : QString(ProductTravelDatesRoute::name));
    }

    // A stored 50 000 is reset when only CIS countries are picked, matching sumsLoad, where a CIS
    // trip is offered only 30 000; a stored 30 000 survives, and adding France keeps 50 000.
    void countriesSaveResetsSumNoLongerOffered_data() {
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QList<qint64>>("picked");
        QTest::addColumn<bool>("reset");
        QTest::newRow("50 000, CIS only") << "50 000" << QList<qint64>{31} << true;
        QTest::newRow("30 000, CIS only") << "30 000" << QList<qint64>{31} << false;
        QTest::newRow("50 000, France too") << "50 000" << QList<qint64>{31, 12} << false;
    }
    void countriesSaveResetsSumNoLongerOffered() {
        QFETCH(QString, sum);
        QFETCH(QList<qint64>, picked);
        QFETCH(bool, reset);
        ProductDraftEntity d = travel_samples::tripDraft();
        ProductSumInsuredState s = travel_samples::sumInsured(sum);
        // The radio index is set to the sum's place in the abroad list: 30 000 at 0, 50 000 at 1.
        std::get<ProductSumInsuredData>(s.value).selectedRadioIndex = sum == QStringLiteral("50 000") ? 1 : 0;
        d.productSumInsuredState = s;
        rig().addDraft(d);
        rig().open(ProductCountrySelectionRoute({.isDraft = true}));
        auto c = loadedCountries();
        for (qint64 id : picked) c->selectedCountry(id, true);
        std::unique_ptr<ProductStepPage> page(ProductStepPage::countries(*c, rig().save(true), nullptr));
        QVERIFY(page->further());
        const ProductSumInsuredState after = *rig().draft().productSumInsuredState;
        // A reset shows as the stored sum state having become UnionInitial.
        QCOMPARE(unionCase<UnionInitial>(after) != nullptr, reset);
    }

    // ---- dates -----------------------------------------------------------------------------

    void datesStartRules_data() {
        // The start must be at least two days after today (12.03.2025 is the first allowed) and at
        // most six months on (10.09.2025 is the last); a date outside that range gets the nearest
        // allowed date in the message. The placeholder text counts as empty, and 31.02 is rejected
        // as impossible.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        // Today is 10.03.2025.
        QTest::newRow("tomorrow") << "11.03.2025" << t("nearest_possible_date") + " 12.03.2025";
        QTest::newRow("in two days") << "12.03.2025" << "";
        QTest::newRow("six months on") << "10.09.2025" << "";
        QTest::newRow("a day more") << "11.09.2025" << t("nearest_possible_date") + " 10.09.2025";
        QTest::newRow("empty") << "" << t("error_empty_field");
        QTest::newRow("placeholder") << t("enter_date.full") << t("error_empty_field");
        QTest::newRow("impossible") << "31.02.2025" << t("invalid_date");
    }
    void datesStartRules() {
        QFETCH(QString, start);
        QFETCH(QString, message);
        rig().newDraft();
        ProductTravelDatesCubit cubit;
        // The form reads today from the rig's clock, which is why the expected dates can be fixed.
        ProductTravelDatesForm form(cubit, rig().save(), false, rig().clock);
        form.setText(ProductTravelDatesForm::Start, start);
        QCOMPARE(form.errorOf(ProductTravelDatesForm::Start), message);
    }

    // With the start on 12.03.2025 the end must be at least the next day and less than 365 days
    // on: 11.03.2026 is 364 days later and passes, 12.03.2026 is 365 and gets the plural message
    // with 365.
    void datesEndRules_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("same day") << "12.03.2025" << t("nearest_possible_date") + " 13.03.2025";
        QTest::newRow("next day") << "13.03.2025" << "";
        QTest::newRow("364 days on") << "11.03.2026" << "";
        QTest::newRow("365 days on") << "12.03.2026" << Localization::instance().plural("error_end_date_more_days", 365, {"365"});
    }
    void datesEndRules() {
        QFETCH(QString, end);
        QFETCH(QString, message);
        rig().newDraft();
        ProductTravelDatesCubit cubit;
        ProductTravelDatesForm form(cubit, rig().save(), false, rig().clock);
        form.setText(ProductTravelDatesForm::Start, QStringLiteral("12.03.2025"));
        form.setText(ProductTravelDatesForm::End, end);
        QCOMPARE(form.errorOf(ProductTravelDatesForm::End), message);
    }

    // For several trips the end comes from the start alone: one year on, less a day. 31.01.2025
    // gives 30.01.2026; 01.03.2024 gives 28.02.2025, the day before 01.03.2025; a start that is
    // not a date gives no end. The days value plays no part in it.
    void datesSeveralTripsEnd_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("31.01.2025") << "31.01.2025" << "30.01.2026";
        QTest::newRow("01.03.2024, after a leap day") << "01.03.2024" << "28.02.2025";
        QTest::newRow("start not a date") << "01.0" << "";
    }
    void datesSeveralTripsEnd() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        rig().newDraft();
        ProductTravelDatesCubit cubit;
        ProductTravelDatesForm form(cubit, rig().save(), false, rig().clock);
        // Kind 1 is several trips and kind 0 one trip, as datesButton's rows show.
        form.setKind(1);
        form.setText(ProductTravelDatesForm::Start, start);
        // Typing the start alone leaves the end empty; only the days edit fills it.
        QCOMPARE(form.textOf(ProductTravelDatesForm::End), QString());
        form.setText(ProductTravelDatesForm::Days, QStringLiteral("30")); // editing the days fills the end
        QCOMPARE(form.textOf(ProductTravelDatesForm::End), end);
        // The static yearEnd gives the same result, so the form and the helper agree.
        QCOMPARE(ProductTravelDatesForm::yearEnd(start), end);
    }

    // A new form shows 365 days. Switching kind with empty fields keeps them empty; switching back
    // to one trip after filling them resets the type to single with index 0, puts the placeholder
    // back into start and end but keeps the days, and the start then shows the empty-field error
    // because the placeholder counts as empty.
    void datesKindSwitchEmptiesDates() {
        rig().newDraft();
        ProductTravelDatesCubit cubit;
        ProductTravelDatesForm form(cubit, rig().save(), false, rig().clock);
        QCOMPARE(form.textOf(ProductTravelDatesForm::Days), QStringLiteral("365"));
        form.setKind(1); // empty fields stay empty
        QCOMPARE(form.textOf(ProductTravelDatesForm::Start), QString());
        form.setText(ProductTravelDatesForm::Start, QStringLiteral("12.03.2025"));
        form.setText(ProductTravelDatesForm::End, QStringLiteral("20.03.2025"));
        form.setText(ProductTravelDatesForm::Days, QStringLiteral("30"));
        form.setKind(0);
        QCOMPARE(cubit.state().policyParametersType, PolicyParametersType::single);
        QCOMPARE(cubit.state().selectedIndex, 0);
        QCOMPARE(form.textOf(ProductTravelDatesForm::Start), t("enter_date.full"));
        QCOMPARE(form.textOf(ProductTravelDatesForm::End), t("enter_date.full"));
        QCOMPARE(form.textOf(ProductTravelDatesForm::Days), QStringLiteral("30"));
        QCOMPARE(form.errorOf(ProductTravelDatesForm::Start), t("error_empty_field"));
    }

    // For several trips the end field stays hidden, with no error, until the start passes the
    // rules of datesStartRules; 12.03.2025 is the first date that does.
    void datesEndFieldShows() {
        rig().newDraft();
        ProductTravelDatesCubit cubit;
        ProductTravelDatesForm form(cubit, rig().save(), false, rig().clock);
        QVERIFY(form.endVisible()); // one trip: always
        form.setKind(1);
        QVERIFY(!form.endVisible());
        QCOMPARE(form.errorOf(ProductTravelDatesForm::End), QString());
        form.setText(ProductTravelDatesForm::Start, QStringLiteral("11.03.2025")); // too soon
        QVERIFY(!form.endVisible());
        form.setText(ProductTravelDatesForm::Start, QStringLiteral("12.03.2025"));
        QVERIFY(form.endVisible());
    }

    // Days run from 1 to 365; 0, 366 and an empty field are errors, but only once the
    // several-trips kind shows the field.
    void datesDays_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message");
        QTest::newRow("0") << "0" << t("invalid_number_of_days");
        QTest::newRow("1") << "1" << "";
        QTest::newRow("365") << "365" << "";
        QTest::newRow("366") << "366" << t("invalid_number_of_days");
        QTest::newRow("empty") << "" << t("error_empty_field");
    }
    void datesDays() {
        QFETCH(QString, days);
        QFETCH(QString, message);
        rig().newDraft();
        ProductTravelDatesCubit cubit;
        ProductTravelDatesForm form(cubit, rig().save(), false, rig().clock);
        form.setText(ProductTravelDatesForm::Days, days);
        QCOMPARE(form.errorOf(ProductTravelDatesForm::Days), QString()); // one trip: no days field
        form.setKind(1);
        QCOMPARE(form.errorOf(ProductTravelDatesForm::Days), message);
    }

    void datesButton_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("agrType");
        QTest::newRow("one trip") << 0 << int(ProductAgrType::clsTravelOne);
        QTest::newRow("several trips") << 1 << int(ProductAgrType::clsTravelMulti);
    }
    // With empty dates both kinds refuse, turn error display on, store nothing and leave the
    // agreement type at none. After valid input the stored type follows the kind and the purpose
    // page is pushed.
    void datesButton() {
        QFETCH(int, kind);
        QFETCH(int, agrType);
        rig().newDraft();
        rig().open(ProductTravelDatesRoute({.isDraft = false}));
        ProductTravelDatesCubit cubit;
        ProductTravelDatesForm form(cubit, rig().save(), false, rig().clock);
        form.setKind(kind);
        QVERIFY(!form.further()); // empty dates
        QVERIFY(form.showErrors());
        QCOMPARE(cubit.state().productAgrType, ProductAgrType::none);
        QVERIFY(!rig().draft().productTravelDatesState);
        // Order matters for several trips: the days edit fills the end with the year end, which
        // the end edit then overwrites, so 20.03.2025 is stored in both rows. The days text is
        // stored as typed.
        form.setText(ProductTravelDatesForm::Start, QStringLiteral("12.03.2025"));
        form.setText(ProductTravelDatesForm::Days, QStringLiteral("90"));
        form.setText(ProductTravelDatesForm::End, QStringLiteral("20.03.2025"));
        QVERIFY(form.further());
        rig().settle();
        const ProductTravelDatesState stored = *rig().draft().productTravelDatesState;
        QCOMPARE(int(stored.productAgrType), agrType);
        QCOMPARE(stored.startDate, QStringLiteral("12.03.2025"));
        QCOMPARE(stored.endDate, QStringLiteral("20.03.2025"));
        QCOMPARE(stored.countDay, QStringLiteral("90"));
        QCOMPARE(rig().stack().last(), QString(ProductPurposeOfTheTripRoute::name));
    }

    // ---- purpose ---------------------------------------------------------------------------

    void purposeProfessionsAsset() {
        // The bundled professions list loads from resources and ends with the "no suitable
        // profession" entry; a missing file gives an empty list.
        const auto professions = ProductPurposeOfTheTripForm::loadProfessions();
        QVERIFY(professions.size() > 3);
        QCOMPARE(professions.last().textRu, QStringLiteral("В списке нет подходящей професии"));
        QVERIFY(ProductPurposeOfTheTripForm::loadProfessions(QStringLiteral(":/no/such.json")).isEmpty());
    }

    // Rows 0 to 2 map straight to a purpose type. Row 3 is work: its type comes from the chosen
    // profession's class, Сварщик giving clsWork3 and Менеджер clsWork1, while a profession whose
    // class is unknown, or no profession at all, gives none. The text field shows only for row 3
    // and holds the profession.
    void purposeRows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("profession");
        QTest::addColumn<int>("type");
        QTest::newRow("tourism") << 0 << "" << int(ProductPurposeOfTheTripType::clsTourism);
        QTest::newRow("learning") << 1 << "" << int(ProductPurposeOfTheTripType::clsLearning);
        QTest::newRow("residence") << 2 << "" << int(ProductPurposeOfTheTripType::clsResidencePermit);
        QTest::newRow("work, class 3") << 3 << "Сварщик" << int(ProductPurposeOfTheTripType::clsWork3);
        QTest::newRow("work, class 1") << 3 << "Менеджер" << int(ProductPurposeOfTheTripType::clsWork1);
        QTest::newRow("work, unknown class") << 3 << "Астронавт" << int(ProductPurposeOfTheTripType::none);
        QTest::newRow("work, no profession") << 3 << "" << int(ProductPurposeOfTheTripType::none);
    }
    void purposeRows() {
        QFETCH(int, row);
        QFETCH(QString, profession);
        QFETCH(int, type);
        rig().newDraft();
        QList<ProductProfessionEntity> professions = ProductPurposeOfTheTripForm::loadProfessions();
        // An extra profession with the class clsSpace, which maps to no purpose type.
        professions << ProductProfessionEntity{QStringLiteral("Астронавт"), {}, {}, QStringLiteral("clsSpace")};
        ProductPurposeOfTheTripCubit cubit;
        ProductPurposeOfTheTripForm form(cubit, rig().save(), professions);
        form.tapRow(row);
        if (!profession.isEmpty()) form.chooseProfession(profession);
        QCOMPARE(cubit.state().selectedIndex, std::optional<int>(row));
        QCOMPARE(cubit.state().selectedValue, form.labels()[row]);
        QCOMPARE(int(cubit.state().productPurposeOfTheTripType), type);
        QCOMPARE(cubit.state().showTextForm, row == 3);
        QCOMPARE(cubit.state().valueTextForm, profession);
    }

    // Leaving row 3 empties the stored text and hides the field, but the form keeps the
    // profession, so coming back restores both the text and clsWork3, and tapping the chosen row
    // again changes nothing. Closing the picker with nothing clears the profession and the type,
    // yet the last text stays in the state.
    void purposeRowChangesKeepTheFieldText() {
        rig().newDraft();
        ProductPurposeOfTheTripCubit cubit;
        ProductPurposeOfTheTripForm form(cubit, rig().save(), ProductPurposeOfTheTripForm::loadProfessions());
        form.tapRow(3);
        form.chooseProfession(QStringLiteral("Сварщик"));
        form.tapRow(0);
        QCOMPARE(cubit.state().valueTextForm, QString());
        QVERIFY(!cubit.state().showTextForm);
        form.tapRow(3); // back to work: the field still holds the profession
        QCOMPARE(cubit.state().valueTextForm, QStringLiteral("Сварщик"));
        QCOMPARE(cubit.state().productPurposeOfTheTripType, ProductPurposeOfTheTripType::clsWork3);
        form.tapRow(3); // the chosen row again
        QCOMPARE(cubit.state().productPurposeOfTheTripType, ProductPurposeOfTheTripType::clsWork3);
        form.chooseProfession(QVariant()); // the picker closed with nothing
        QCOMPARE(form.profession(), QString());
        QCOMPARE(cubit.state().productPurposeOfTheTripType, ProductPurposeOfTheTripType::none);
        QCOMPARE(cubit.state().valueTextForm, QStringLiteral("Сварщик"));
    }

    // Each failing case shows one banner and writes nothing; a work row needs a profession whose
    // class maps to a type. Passing cases save the holder's state as it stands and push the sums
    // page.
    void purposeButton_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("profession");
        QTest::addColumn<QString>("banner");
        QTest::newRow("nothing chosen") << -1 << "" << t("select_the_purpose_of_the_trip");
        QTest::newRow("work without profession") << 3 << "" << t("invalid_selected_profession");
        QTest::newRow("work, profession of no class") << 3 << "Астронавт" << t("invalid_selected_profession");
        QTest::newRow("work, clsWork3") << 3 << "Сварщик" << "";
        QTest::newRow("tourism") << 0 << "" << "";
    }
    void purposeButton() {
        QFETCH(int, row);
        QFETCH(QString, profession);
        QFETCH(QString, banner);
        rig().newDraft();
        rig().open(ProductPurposeOfTheTripRoute({.isDraft = false}));
        QList<ProductProfessionEntity> professions = ProductPurposeOfTheTripForm::loadProfessions();
        // Here the extra profession's class is the text "none", another class that maps to no
        // type.
        professions << ProductProfessionEntity{QStringLiteral("Астронавт"), {}, {}, QStringLiteral("none")};
        ProductPurposeOfTheTripCubit cubit;
        ProductPurposeOfTheTripForm form(cubit, rig().save(), professions);
        if (row >= 0) form.tapRow(row);
        if (!profession.isEmpty()) form.chooseProfession(profession);
        // Made just before further() so only the banner it raises is counted.
        const SnackBarsShown bars;
        QCOMPARE(form.further(), banner.isEmpty());
        rig().settle();
        if (!banner.isEmpty()) {
            QCOMPARE(bars.count(), 1);
            QCOMPARE(lastSnackTitle(), banner);
            QVERIFY(!rig().draft().productPurposeOfTheTripState);
            return;
        }
        QCOMPARE(*rig().draft().productPurposeOfTheTripState, cubit.state());
        QCOMPARE(rig().stack().last(), QString(ProductSumInsuredRoute::name));
    }

    void purposeManualApplicationForClass3() {
        rig().addDraft(travel_samples::fullDraft()); // the rule runs once travellers are entered
        QVERIFY(!rig().draft().applicationProcess);
        ProductPurposeOfTheTripCubit cubit;
        // Saving in draft mode with a class 3 work profession sets applicationProcess on the
        // draft.
        ProductPurposeOfTheTripForm form(cubit, rig().save(true), ProductPurposeOfTheTripForm::loadProfessions());
        form.tapRow(3);
        form.chooseProfession(QStringLiteral("Сварщик"));
        QVERIFY(form.further());
        QVERIFY(rig().draft().applicationProcess);
    }

    // ---- sums ------------------------------------------------------------------------------

    void sumsLoad_data() {
        // Abroad gets the three abroad amounts; a CIS-only trip keeps just 30 000 of them; a trip
        // in Russia gets the two Russian amounts. Nothing is selected after a load, and the rows
        // model has one row per amount.
        QTest::addColumn<bool>("cis");
        QTest::addColumn<bool>("inRussia");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("abroad") << false << false << QStringList{"30 000", "50 000", "100 000"};
        QTest::newRow("CIS: 50 000 itself excluded") << true << false << QStringList{"30 000"};
        QTest::newRow("in Russia") << false << true << QStringList{"100 000", "300 000"};
    }
    void sumsLoad() {
        QFETCH(bool, cis);
        QFETCH(bool, inRussia);
        QFETCH(QStringList, titles);
        rig().server.on("GET", "/api/v1/productTravel/travel-sum-insured", TestBackend::json(kSums));
        ProductSumInsuredCubit c(rig().network, ProductSumInsuredState{UnionInitial{}});
        waitForTask(c.getSumsInsured(cis, inRussia));
        const auto* d = unionCase<ProductSumInsuredData>(c.state());
        QVERIFY(d);
        QStringList got;
        for (const auto& s : d->currencies) got << s.title;
        QCOMPARE(got, titles);
        QVERIFY(!d->selectedRadioIndex);
        QCOMPARE(c.rows()->rowCount(), titles.size());
    }

    // In Russia the currency is roubles whichever tab is chosen; abroad, tab 0 is euros and tab 1
    // dollars. The tapped row's title becomes currencySum.
    void sumsCurrency_data() {
        QTest::addColumn<bool>("inRussia");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("sign");
        QTest::newRow("Russia") << true << 0 << int(ProductCurrencyType::rub) << "₽";
        QTest::newRow("Russia, any tab") << true << 1 << int(ProductCurrencyType::rub) << "₽";
        QTest::newRow("euro tab") << false << 0 << int(ProductCurrencyType::eur) << "€";
        QTest::newRow("dollar tab") << false << 1 << int(ProductCurrencyType::usd) << "$";
    }
    void sumsCurrency() {
        QFETCH(bool, inRussia);
        QFETCH(int, tab);
        QFETCH(int, currency);
        QFETCH(QString, sign);
        rig().server.on("GET", "/api/v1/productTravel/travel-sum-insured", TestBackend::json(kSums));
        ProductSumInsuredCubit c(rig().network, ProductSumInsuredState{UnionInitial{}});
        waitForTask(c.getSumsInsured(false, inRussia));
        c.tabHandler(tab);
        c.tapRow(1);
        const auto* d = unionCase<ProductSumInsuredData>(c.state());
        QCOMPARE(d->selectedRadioIndex, std::optional<int>(1));
        QCOMPARE(int(d->currencyType), currency);
        QCOMPARE(d->currencyUnicode, sign);
        QCOMPARE(d->currencySum, d->currencies[1].title);
    }

    void sumsTabClearsChoice() {
        rig().newDraft();
        rig().open(ProductSumInsuredRoute({.isDraft = false}));
        rig().server.on("GET", "/api/v1/productTravel/travel-sum-insured", TestBackend::json(kSums));
        ProductSumInsuredCubit c(rig().network, ProductSumInsuredState{UnionInitial{}});
        std::unique_ptr<ProductStepPage> page(ProductStepPage::sumInsured(c, rig().save(), nullptr));
        waitForTask(c.getSumsInsured(false, false));
        c.tapRow(1);
        // Changing tab drops the selected row but keeps the last sum and currency, so the button
        // refuses with a banner until a row is tapped again; the second tap, on the dollar tab, is
        // what gets stored.
        c.tabHandler(1);
        const auto* d = unionCase<ProductSumInsuredData>(c.state());
        QVERIFY(!d->selectedRadioIndex);
        QCOMPARE(d->currencySum, QStringLiteral("50 000")); // the last choice stays until a new one
        QCOMPARE(d->currencyType, ProductCurrencyType::eur);
        QVERIFY(!page->further());
        QCOMPARE(lastSnackTitle(), t("choose_the_amount_of_risk"));
        c.tapRow(1);
        QVERIFY(page->further());
        rig().settle();
        QCOMPARE(unionCase<ProductSumInsuredData>(*rig().draft().productSumInsuredState)->currencyType,
                 ProductCurrencyType::usd);
        // The insurance program page comes next.
        QCOMPARE(rig().stack().last(), QString(ProductInsuranceProgramRoute::name));
    }

    // A stored data state that fits the trip is used as it stands: the state is unchanged and the
    // back-end gets no request.
    void sumsStoredDataWithoutRequest() {
        rig().server.on("GET", "/api/v1/productTravel/travel-sum-insured", TestBackend::json(kSums));
        const ProductSumInsuredState stored = travel_samples::sumInsured(QStringLiteral("30 000"));
        ProductSumInsuredCubit c(rig().network, stored);
        waitForTask(c.getSumsInsured(false, false));
        QCOMPARE(c.state(), stored);
        QCOMPARE(rig().server.count(), 0);
        // Loading or failure stored: loaded again.
        ProductSumInsuredCubit failed(rig().network, ProductSumInsuredState{UnionFailure{}});
        waitForTask(failed.getSumsInsured(false, false));
        QVERIFY(failed.hasData());
        QCOMPARE(rig().server.count(), 1);
    }

    // A stored list that does not fit the trip is loaded again (one request in every row), and the
    // stored choice survives only if its amount is still offered: 30 000 survives a CIS trip, 50
    // 000 does not, and a euro list for a trip in Russia or a rouble list for a trip abroad loses
    // its choice.
    void sumsMisfitListReloaded_data() {
        QTest::addColumn<QString>("sum");
        QTest::addColumn<int>("currency");
        QTest::addColumn<bool>("cis");
        QTest::addColumn<bool>("inRussia");
        QTest::addColumn<bool>("kept");
        QTest::newRow("CIS now, 30 000 still offered") << "30 000" << int(ProductCurrencyType::eur) << true << false << true;
        QTest::newRow("CIS now, 50 000 gone") << "50 000" << int(ProductCurrencyType::eur) << true << false << false;
        QTest::newRow("euro list, trip in Russia now") << "30 000" << int(ProductCurrencyType::eur) << false << true << false;
        QTest::newRow("rouble list, trip abroad now") << "30 000" << int(ProductCurrencyType::rub) << false << false << false;
    }
    void sumsMisfitListReloaded() {
        QFETCH(QString, sum);
        QFETCH(int, currency);
        QFETCH(bool, cis);
        QFETCH(bool, inRussia);
        QFETCH(bool, kept);
        rig().server.on("GET", "/api/v1/productTravel/travel-sum-insured", TestBackend::json(kSums));
        ProductSumInsuredState stored = travel_samples::sumInsured(sum, ProductCurrencyType(currency));
        // The index matches the sum's place in the abroad list.
        std::get<ProductSumInsuredData>(stored.value).selectedRadioIndex = sum == QStringLiteral("50 000") ? 1 : 0;
        ProductSumInsuredCubit c(rig().network, stored);
        waitForTask(c.getSumsInsured(cis, inRussia));
        QCOMPARE(rig().server.count(), 1);
        const auto* d = unionCase<ProductSumInsuredData>(c.state());
        QVERIFY(d);
        QCOMPARE(d->selectedRadioIndex.has_value(), kept);
        // When kept, the index points at the same amount in the new list; otherwise the sum text
        // is cleared as well.
        if (kept) QCOMPARE(d->currencies[*d->selectedRadioIndex].title, sum);
        else QCOMPARE(d->currencySum, QString());
    }

    // Unlike the countries holder, the sums holder keeps a failure in its state union as
    // UnionFailure.
    void sumsFailure() {
        rig().server.on("GET", "/api/v1/productTravel/travel-sum-insured", TestBackend::json(QByteArray("{}"), 500));
        ProductSumInsuredCubit c(rig().network, ProductSumInsuredState{UnionInitial{}});
        QSignalSpy failed(&c, &ProductSumInsuredCubit::loadFailed);
        waitForTask(c.getSumsInsured(false, false));
        QVERIFY(unionCase<UnionFailure>(c.state()));
        QCOMPARE(failed.count(), 1);
    }

    // ---- programs --------------------------------------------------------------------------

    void programsAfterOneSecond() {
        // The fake's catalogue answer arrives one second of virtual time after the request: at 999
        // ms the holder is still loading, and the last millisecond releases it. The list has three
        // programs with none selected.
        rig().fake->catalogue = true;
        ProductInsuranceProgramCubit c(rig().fake, ProductInsuranceProgramState{UnionInitial{}});
        auto load = c.getPrograms();
        QVERIFY(c.loading());
        rig().clock.advance(std::chrono::milliseconds(999));
        QVERIFY(c.loading());
        rig().clock.advance(std::chrono::milliseconds(1));
        waitForTask(std::move(load));
        const auto* d = unionCase<ProductInsuranceProgramData>(c.state());
        QVERIFY(d);
        QCOMPARE(d->programs.size(), 3);
        QCOMPARE(d->programs[1].title, QStringLiteral("Программа В+"));
        QVERIFY(!d->selectedIndex);
        QCOMPARE(c.rows()->rowCount(), 3);
    }

    // A stored program list is kept as it is, and the fake's programs call is never made.
    void programsStoredCatalogueKept() {
        const ProductInsuranceProgramState stored = travel_samples::program();
        ProductInsuranceProgramCubit c(rig().fake, stored);
        waitForTask(c.getPrograms());
        QCOMPARE(c.state(), stored);
        QCOMPARE(rig().fake->count(QStringLiteral("programs")), 0);
    }

    // A state stored while the catalogue loaded is no request of the new holder: it loads again
    // instead of spinning for ever.
    void programsStoredLoadingLoadsAgain() {
        // The extra getPrograms() while the first request runs returns without a second call, as
        // the fake's count of one shows before and after the reply.
        rig().fake->catalogue = true;
        ProductInsuranceProgramCubit c(rig().fake, ProductInsuranceProgramState{UnionLoading{}});
        auto load = c.getPrograms();
        QCOMPARE(rig().fake->count(QStringLiteral("programs")), 1);
        waitForTask(c.getPrograms()); // the running request is not asked twice
        rig().clock.advance(std::chrono::seconds(1));
        waitForTask(std::move(load));
        QVERIFY(c.hasData());
        QCOMPARE(c.rows()->rowCount(), 3);
        QCOMPARE(rig().fake->count(QStringLiteral("programs")), 1);
    }

    void programsChoiceAndButton_data() {
        QTest::addColumn<bool>("isDraft");
        QTest::newRow("further") << false;
        QTest::newRow("save") << true;
    }
    // The button refuses while loading and, once loaded, until a card is chosen, showing the
    // banner; tapping the chosen card again keeps it. The draft then holds the choice's name, type
    // and index with the whole list, and the route goes back to root in draft mode or on to the
    // ages page.
    void programsChoiceAndButton() {
        QFETCH(bool, isDraft);
        rig().newDraft();
        rig().open(ProductInsuranceProgramRoute({.isDraft = isDraft}));
        rig().fake->catalogue = true;
        ProductInsuranceProgramCubit c(rig().fake, ProductInsuranceProgramState{UnionInitial{}});
        std::unique_ptr<ProductStepPage> page(ProductStepPage::program(c, rig().save(isDraft), nullptr));
        auto load = c.getPrograms();
        QVERIFY(!page->further()); // still loading
        rig().clock.advance(std::chrono::seconds(1));
        waitForTask(std::move(load));
        QVERIFY(!page->further());
        QCOMPARE(lastSnackTitle(), t("choose_an_insurance_program"));
        c.tapCard(1);
        c.tapCard(1); // no toggling off
        QVERIFY(page->further());
        rig().settle();
        const auto* d = unionCase<ProductInsuranceProgramData>(*rig().draft().productInsuranceProgramState);
        QCOMPARE(d->program, QStringLiteral("Программа В+"));
        QCOMPARE(d->programType, ProductProgramType::clsProgramBPlus);
        QCOMPARE(d->selectedIndex, std::optional<int>(1));
        QCOMPARE(d->programs.size(), 3);
        QCOMPARE(rig().stack().last(),
                 isDraft ? QString(RootRoute::name) : QString(ProductNumberAndAgeOfLampoonRoute::name));
    }

    // With one failure scripted on the fake, the holder ends in UnionFailure and emits loadFailed
    // once.
    void programsFailure() {
        rig().fake->programsFailures = 1;
        ProductInsuranceProgramCubit c(rig().fake, ProductInsuranceProgramState{UnionInitial{}});
        QSignalSpy failed(&c, &ProductInsuranceProgramCubit::loadFailed);
        waitForTask(c.getPrograms());
        QVERIFY(unionCase<UnionFailure>(c.state()));
        QCOMPARE(failed.count(), 1);
    }

    // ---- additional risks ------------------------------------------------------------------

    void risksLoadedOnceAfterOneSecond() {
        // Once the one-second reply is in, a second fetch finds the list and makes no call.
        rig().fake->catalogue = true;
        ProductProgramInsuredCubit c(rig().fake, ProductProgramInsuredState{ProductProgramInsuredData{}}, "$");
        auto load = c.fetchProgramsInsured(false); // a stored empty list loads again
        QVERIFY(c.loading());
        rig().clock.advance(std::chrono::seconds(1));
        waitForTask(std::move(load));
        QCOMPARE(unionCase<ProductProgramInsuredData>(c.state())->programs.size(), 3);
        waitForTask(c.fetchProgramsInsured(false));
        QCOMPARE(rig().fake->count(QStringLiteral("programsInsured")), 1);
    }

    // The same rule as programsStoredLoadingLoadsAgain: a stored loading state is fetched anew
    // with one call, and loading ends with the reply.
    void risksStoredLoadingLoadsAgain() {
        rig().fake->catalogue = true;
        ProductProgramInsuredCubit c(rig().fake, ProductProgramInsuredState{UnionLoading{}}, "$");
        auto load = c.fetchProgramsInsured(false);
        QCOMPARE(rig().fake->count(QStringLiteral("programsInsured")), 1);
        waitForTask(c.fetchProgramsInsured(false)); // the running request is not asked twice
        rig().clock.advance(std::chrono::seconds(1));
        waitForTask(std::move(load));
        QCOMPARE(unionCase<ProductProgramInsuredData>(c.state())->programs.size(), 3);
        QVERIFY(!c.loading());
        QCOMPARE(rig().fake->count(QStringLiteral("programsInsured")), 1);
    }

    // Picker items are the amounts followed by a space and the sign given to the holder; with an
    // empty sign each item ends in a bare space. Risk 0 is used for Russia and risk 1 abroad.
    void risksPickerTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("inRussia");
        QTest::addColumn<int>("risk");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("baggage in Russia") << "ru" << true << 0 << "₽" << QStringList{"15 000 ₽", "25 000 ₽", "35 000 ₽"};
        QTest::newRow("accident abroad") << "ru" << false << 1 << "$" << QStringList{"1 000 $", "2 000 $", "3 000 $"};
        QTest::newRow("accident abroad, no sign") << "ru" << false << 1 << "" << QStringList{"1 000 ", "2 000 ", "3 000 "};
    }
    void risksPickerTexts() {
        QFETCH(QString, locale);
        QFETCH(bool, inRussia);
        QFETCH(int, risk);
        QFETCH(QString, sign);
        QFETCH(QStringList, items);
        Localization::instance().setLocale(locale);
        ProductProgramInsuredCubit c(rig().fake,
                                     ProductProgramInsuredState{ProductProgramInsuredData{
                                         ProductData::programsInsured(inRussia, {})}},
                                     sign);
        QCOMPARE(c.pickerItems(risk), items);
    }

    // In English the second text of a value is shown with the sign, so "1 000" appears as "1,000
    // €"; the value whose texts are без, none and no is expected to stay "без" with no sign. The
    // locale goes back to ru before the compare, so a failing compare cannot leave English set for
    // later tests.
    void risksEnglishTexts() {
        QList<ProductProgramInsuredEntity> risks = ProductData::programsInsured(false, {});
        risks[0].values = {ProductProgramInsuredValueEntity{QStringLiteral("1 000"), QStringLiteral("1,000"),
                                                            QStringLiteral("1000"), {}},
                           ProductProgramInsuredValueEntity{QStringLiteral("без"), QStringLiteral("none"),
                                                            QStringLiteral("no"), {}}};
        ProductProgramInsuredCubit c(rig().fake, ProductProgramInsuredState{ProductProgramInsuredData{risks}}, "€");
        Localization::instance().setLocale(QStringLiteral("en"));
        const QStringList english = c.pickerItems(0);
        Localization::instance().setLocale(QStringLiteral("ru"));
        QCOMPARE(english, (QStringList{"1,000 €", "без"}));
    }

    // The picked text has its sign stripped before storing; shownValue and the rows model put the
    // sign back for display. An empty pick clears the stored amount.
    void risksSignStrippedAndShown() {
        ProductProgramInsuredCubit c(rig().fake,
                                     ProductProgramInsuredState{ProductProgramInsuredData{ProductData::programsInsured(true, {})}},
                                     QStringLiteral("₽"));
        c.switchProgram(0);
        c.pickAmount(0, QStringLiteral("15 000 ₽"));
        const auto& risk = unionCase<ProductProgramInsuredData>(c.state())->programs[0];
        QCOMPARE(risk.selectedValue, QStringLiteral("15 000"));
        QCOMPARE(c.shownValue(risk), QStringLiteral("15 000 ₽"));
        QCOMPARE(c.rows()->data(c.rows()->index(0), Qt::UserRole).value<ProductRiskRow>().shown, QStringLiteral("15 000 ₽"));
        c.pickAmount(0, QString()); // null counts as empty
        QCOMPARE(unionCase<ProductProgramInsuredData>(c.state())->programs[0].selectedValue, QString());
    }

    // Switching a risk off clears its amount and its sports, and switching it on again does not
    // bring them back. Index 2 is the sports risk, the one addInsuredItems fills.
    void risksSwitchOffClears() {
        ProductProgramInsuredCubit c(rig().fake,
                                     ProductProgramInsuredState{ProductProgramInsuredData{ProductData::programsInsured(false, {sport("Бег")})}},
                                     QStringLiteral("$"));
        c.switchProgram(0);
        c.setItemValue(0, QStringLiteral("750"));
        c.switchProgram(2);
        c.addInsuredItems(2, {sport("Бег")});
        c.switchProgram(0);
        c.switchProgram(2);
        const auto& programs = unionCase<ProductProgramInsuredData>(c.state())->programs;
        QVERIFY(!programs[0].isSwitch);
        QCOMPARE(programs[0].selectedValue, QString());
        QVERIFY(programs[2].selectedInsuredValues.isEmpty());
        c.switchProgram(0); // on again: still empty
        QCOMPARE(unionCase<ProductProgramInsuredData>(c.state())->programs[0].selectedValue, QString());
        // Outside the list or outside the data state nothing changes.
        const ProductProgramInsuredState before = c.state();
        c.switchProgram(7);
        c.setItemValue(-1, QStringLiteral("x"));
        QCOMPARE(c.state(), before);
    }

    // Sports are shown in the order they were added, joined by a comma and a space, whatever their
    // group.
    void risksSportsShownInOrder() {
        ProductProgramInsuredCubit c(rig().fake,
                                     ProductProgramInsuredState{ProductProgramInsuredData{ProductData::programsInsured(false, {})}},
                                     QStringLiteral("$"));
        c.switchProgram(2);
        c.addInsuredItems(2, {sport("Альпинизм", "cGroupSport3"), sport("Дайвинг"), sport("Бег")});
        const auto& risk = unionCase<ProductProgramInsuredData>(c.state())->programs[2];
        QCOMPARE(c.shownValue(risk), QStringLiteral("Альпинизм, Дайвинг, Бег"));
    }

    void risksButton_data() {
        QTest::addColumn<bool>("isDraft");
        QTest::newRow("further") << false;
        QTest::newRow("save") << true;
    }
    // The draft starts without applicationProcess; a switched-on risk with no amount refuses and
    // turns errors on. The stored amount loses its sign, and a sport of group 3 sets
    // applicationProcess. Draft mode pops back to the ages page below; otherwise the step pages
    // give way to the preliminary price page, whose id argument is the draft's id.
    void risksButton() {
        QFETCH(bool, isDraft);
        const QString id = rig().addDraft(travel_samples::fullDraft());
        QVERIFY(!rig().draft().applicationProcess);
        // The steps lie on top of the root page; further must come back to that root.
        rig().open(ProductNumberAndAgeOfLampoonRoute({.isDraft = false}));
        rig().open(ProductProgramsRoute({.isDraft = isDraft}));
        ProductProgramInsuredCubit c(rig().fake,
                                     ProductProgramInsuredState{ProductProgramInsuredData{ProductData::programsInsured(false, {})}},
                                     QStringLiteral("$"));
        std::unique_ptr<ProductStepPage> page(ProductStepPage::risks(c, rig().save(isDraft), nullptr));
        c.switchProgram(0);
        QVERIFY(!page->further()); // a switched-on risk without an amount
        QVERIFY(c.showErrors());
        c.pickAmount(0, QStringLiteral("750 $"));
        c.switchProgram(2);
        c.addInsuredItems(2, {sport("Альпинизм", "cGroupSport3"), sport("Бег")});
        QVERIFY(page->further());
        rig().settle();
        const auto* d = unionCase<ProductProgramInsuredData>(*rig().draft().productProgramInsuredState);
        QCOMPARE(d->programs[0].selectedValue, QStringLiteral("750"));
        QCOMPARE(d->programs[2].selectedInsuredValues.size(), 2);
        QVERIFY(rig().draft().applicationProcess); // a sport of group 3
        if (isDraft) {
            QCOMPARE(rig().stack(), (QStringList{RootRoute::name, ProductNumberAndAgeOfLampoonRoute::name}));
        } else {
            QCOMPARE(rig().stack(), (QStringList{RootRoute::name, ProductPreliminaryPriceRoute::name}));
            QCOMPARE(rig().router->topPage()->route().args<ProductPreliminaryPriceRouteArgs>()->id.get(), id);
        }
    }

    // ---- ages ------------------------------------------------------------------------------

    void agesPartialDateNotStored_data() {
        // Only a complete, real date is stored; a partial date, one still holding placeholder
        // letters, or an impossible date leaves the card's stored value empty.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("digits missing") << "01.0" << "";
        QTest::newRow("placeholder letters") << "01.02.ГГГГ" << "";
        QTest::newRow("impossible") << "31.02.1990" << "";
        QTest::newRow("complete") << "01.02.1990" << "01.02.1990";
    }
    void agesPartialDateNotStored() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        ProductNumberAndAgeOfLampoonCubit c;
        QCOMPARE(c.state().insureds, QStringList{QString()});
        c.editInsured(0, text);
        QCOMPARE(c.state().insureds, QStringList{stored});
    }

    // Five cards is the limit: canAdd turns false at five and true again after a removal. Row ids
    // follow the cards, not their positions, so after the second card is removed the third card's
    // id and date sit at index 1. Removing or changing outside the list emits nothing, and the
    // model tester checks that the rows model stays consistent.
    void agesFifthCardHidesAdd() {
        ProductNumberAndAgeOfLampoonCubit c;
        const int firstId = c.rowId(0);
        for (int i = 0; i < 4; ++i) c.addInsured();
        QCOMPARE(c.count(), 5);
        QVERIFY(!c.canAdd());
        c.editInsured(2, QStringLiteral("03.03.2003"));
        const int thirdId = c.rowId(2);
        c.removeInsured(1);
        QVERIFY(c.canAdd());
        // The rows keep their ids: the third card is now the second.
        QCOMPARE(c.rowId(0), firstId);
        QCOMPARE(c.rowId(1), thirdId);
        QCOMPARE(c.state().insureds[1], QStringLiteral("03.03.2003"));
        QSignalSpy spy(&c, &CubitBase::stateChanged);
        c.removeInsured(9);
        c.changeInsured(-1, QStringLiteral("01.01.2000"));
        QCOMPARE(spy.count(), 0);
        QAbstractItemModelTester tester(c.rows());
    }

    // An empty list raises the banner; an empty card, or a date after today (11.03.2025 against
    // the clock's 10.03.2025), refuses with no banner. Today itself passes, and a pass stores the
    // dates as given and pushes the programs page.
    void agesButton_data() {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("passes");
        QTest::newRow("empty list") << QStringList{} << t("invalid_product_empty_insureds") << false;
        QTest::newRow("empty entry") << QStringList{""} << "" << false;
        QTest::newRow("future date") << QStringList{"01.01.1990", "11.03.2025"} << "" << false;
        QTest::newRow("today") << QStringList{"10.03.2025"} << "" << true;
        QTest::newRow("two dates") << QStringList{"01.01.1990", "02.02.1992"} << "" << true;
    }
    void agesButton() {
        QFETCH(QStringList, dates);
        QFETCH(QString, banner);
        QFETCH(bool, passes);
        rig().newDraft();
        rig().open(ProductNumberAndAgeOfLampoonRoute({.isDraft = false}));
        ProductNumberAndAgeOfLampoonCubit c(ProductNumberAndAgeOfLampoonState{dates, std::nullopt});
        std::unique_ptr<ProductStepPage> page(ProductStepPage::ages(c, rig().save(), nullptr, rig().clock));
        // Made before further() so that, when no banner is expected, none from earlier in the test
        // is counted.
        const SnackBarsShown bars;
        QCOMPARE(page->further(), passes);
        rig().settle();
        if (!banner.isEmpty()) QCOMPARE(lastSnackTitle(), banner);
        else if (!passes) QCOMPARE(bars.count(), 0);
        if (!passes) {
            QVERIFY(!rig().draft().productNumberAndAgeOfLampoonState);
            return;
        }
        QCOMPARE(rig().draft().productNumberAndAgeOfLampoonState->insureds, dates);
        QCOMPARE(rig().stack().last(), QString(ProductProgramsRoute::name));
    }

    // "further" reads what the cards show: a card half-edited over a stored date stops the step
    // (its field shows the error) instead of the old date being saved unseen.
    void agesButtonChecksWhatTheCardsShow_data() {
        QTest::addColumn<QStringList>("edits"); // typed into the first card, in order
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("saved");
        QTest::newRow("untouched") << QStringList{} << true << "01.01.1990";
        QTest::newRow("year half typed") << QStringList{"01.01.19ГГ"} << false << "";
        QTest::newRow("impossible date") << QStringList{"31.02.1990"} << false << "";
        QTest::newRow("another full date") << QStringList{"02.02.1992"} << true << "02.02.1992";
        QTest::newRow("half typed, then whole again") << QStringList{"01.01.19ГГ", "01.01.1990"} << true << "01.01.1990";
    }
    void agesButtonChecksWhatTheCardsShow() {
        QFETCH(QStringList, edits);
        QFETCH(bool, passes);
        QFETCH(QString, saved);
        rig().newDraft();
        rig().open(ProductNumberAndAgeOfLampoonRoute({.isDraft = false}));
        // The card starts with the stored 01.01.1990 and each edit replaces its text, so only the
        // last edit counts: a half-typed year followed by the full date passes and stores
        // 01.01.1990. On a refusal the ages page stays on top.
        ProductNumberAndAgeOfLampoonCubit c(ProductNumberAndAgeOfLampoonState{{QStringLiteral("01.01.1990")}, std::nullopt});
        std::unique_ptr<ProductStepPage> page(ProductStepPage::ages(c, rig().save(), nullptr, rig().clock));
        for (const QString& text : edits) c.editInsured(0, text);
        QCOMPARE(page->further(), passes);
        rig().settle();
        if (!passes) {
            QVERIFY(!rig().draft().productNumberAndAgeOfLampoonState);
            QCOMPARE(rig().stack().last(), QString(ProductNumberAndAgeOfLampoonRoute::name));
            return;
        }
        QCOMPARE(rig().draft().productNumberAndAgeOfLampoonState->insureds, QStringList{saved});
    }

    // Saving ages in draft mode rebuilds the stored travellers to match the cards: with Ivan's
    // card removed and 03.03.2010 added, Anna keeps her name, date and mark, a blank traveller is
    // made for the new date, the mark's index follows Anna from 1 to 0, and the list is no longer
    // valid since the new traveller has no name.
    void agesSaveRebuildsStoredTravellers() {
        ProductDraftEntity d = travel_samples::tripDraft();
        ProductTravelersState travellers;
        travellers.travelers = {named("IVAN", "01.01.1990"), named("ANNA", "02.02.1992", true)};
        travellers.insuredIndex = 1;
        travellers.isTravelersValid = true;
        d.productTravelersState = travellers;
        d.productNumberAndAgeOfLampoonState = ProductNumberAndAgeOfLampoonState{{"01.01.1990", "02.02.1992"}, std::nullopt};
        rig().addDraft(d);
        rig().open(ProductNumberAndAgeOfLampoonRoute({.isDraft = true}));
        ProductNumberAndAgeOfLampoonCubit c(*rig().draft().productNumberAndAgeOfLampoonState);
        std::unique_ptr<ProductStepPage> page(ProductStepPage::ages(c, rig().save(true), nullptr, rig().clock));
        c.removeInsured(0);
        c.addInsured();
        c.editInsured(1, QStringLiteral("03.03.2010"));
        QVERIFY(page->further());
        const ProductTravelersState after = *rig().draft().productTravelersState;
        QCOMPARE(after.travelers.size(), 2);
        QCOMPARE(after.travelers[0], named("ANNA", "02.02.1992", true)); // kept with its date
        QCOMPARE(after.travelers[1].birthDate, QStringLiteral("03.03.2010"));
        QCOMPARE(after.travelers[1].fullName, QString());
        QCOMPARE(after.insuredIndex, std::optional<int>(0)); // the mark went with Anna
        QVERIFY(!after.isTravelersValid);
    }

    // ---- travellers ------------------------------------------------------------------------

    void travellersStartFromDates() {
        // One traveller per date, each blank with the placeholder name, the policyholder switch
        // shown and no gender; the list is not valid and nobody is marked. With no dates there are
        // no travellers and one can be added.
        ProductTravelersCubit c(std::nullopt, {"01.01.1990", "02.02.1992", "03.03.2010"});
        QCOMPARE(c.count(), 3);
        for (const auto& traveler : c.state().travelers) {
            QCOMPARE(traveler.plugFullName, t("last_name_and_first_name"));
            QVERIFY(traveler.fullName.isEmpty());
            QVERIFY(traveler.showInsuredIsTheInsured);
            QVERIFY(!traveler.genderIndex);
        }
        QCOMPARE(c.state().travelers[2].birthDate, QStringLiteral("03.03.2010"));
        QVERIFY(!c.state().isTravelersValid);
        QVERIFY(!c.state().insuredIndex);
        QCOMPARE(c.rows()->data(c.rows()->index(0), Qt::UserRole).value<ProductTravelerRow>().name,
                 t("last_name_and_first_name"));
        ProductTravelersCubit none(std::nullopt, {});
        QCOMPARE(none.count(), 0);
        QVERIFY(none.canAdd());
        // A stored state wins over the dates.
        ProductTravelersState stored{{named("IVAN", "01.01.1990")}, true, std::nullopt};
        ProductTravelersCubit restored(stored, {"05.05.2005"});
        QCOMPARE(restored.state(), stored);
    }

    // The list turns valid once each traveller has been saved with a name; passing no index
    // appends a traveller, here nameless, which makes the list invalid until it is removed.
    void travellersValidity() {
        ProductTravelersCubit c(std::nullopt, {"01.01.1990", "02.02.1992"});
        c.updateTravelers(0, named("IVAN", "01.01.1990"));
        QVERIFY(!c.state().isTravelersValid);
        c.updateTravelers(1, named("ANNA", "02.02.1992"));
        QVERIFY(c.state().isTravelersValid);
        c.updateTravelers(std::nullopt, named("", "04.04.2004"));
        QVERIFY(!c.state().isTravelersValid);
        QCOMPARE(c.count(), 3);
        c.removeTraveler(2);
        QVERIFY(c.state().isTravelersValid);
    }

    // Only one traveller can carry the policyholder mark. With nobody marked, every card and a new
    // one show the switch; once one is marked, only that card does. Marking another moves the mark
    // and clears it on the first.
    void travellersOnePolicyholder() {
        ProductTravelersCubit c(std::nullopt, {"01.01.1990", "02.02.1992", "03.03.2003"});
        QVERIFY(c.showSwitch(0));
        QVERIFY(c.showSwitch(std::nullopt));
        c.updateTravelers(0, named("IVAN", "01.01.1990", true));
        QCOMPARE(c.state().insuredIndex, std::optional<int>(0));
        QVERIFY(!c.showSwitch(1));
        QVERIFY(!c.showSwitch(std::nullopt));
        QVERIFY(c.showSwitch(0));
        c.updateTravelers(1, named("ANNA", "02.02.1992", true));
        QCOMPARE(c.state().insuredIndex, std::optional<int>(1));
        QVERIFY(!c.state().travelers[0].isInsuredIsTheInsured);
        QVERIFY(c.state().travelers[1].isInsuredIsTheInsured);
        // Saved at the marked index without the mark: nobody is marked.
        c.updateTravelers(1, named("ANNA", "02.02.1992", false));
        QVERIFY(!c.state().insuredIndex);
        QVERIFY(c.showSwitch(2));
    }

    // Removing the marked traveller clears the mark; removing an earlier one moves the index down
    // by one (2 to 1); removing a later one, or an index past the end, leaves it.
    void travellersRemovalsMoveTheMark_data() {
        QTest::addColumn<int>("marked");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("after"); // -1: none
        QTest::newRow("marked one goes") << 1 << 1 << -1;
        QTest::newRow("earlier one goes") << 2 << 0 << 1;
        QTest::newRow("later one goes") << 0 << 2 << 0;
        QTest::newRow("outside the list") << 1 << 5 << 1;
    }
    void travellersRemovalsMoveTheMark() {
        QFETCH(int, marked);
        QFETCH(int, removed);
        QFETCH(int, after);
        ProductTravelersCubit c(std::nullopt, {"01.01.1990", "02.02.1992", "03.03.2003"});
        // Marks the chosen traveller and keeps its birth date.
        c.updateTravelers(marked, named("X", c.state().travelers[marked].birthDate, true));
        c.removeTraveler(removed);
        QCOMPARE(c.state().insuredIndex, after < 0 ? std::nullopt : std::optional<int>(after));
        if (after >= 0) QVERIFY(c.state().travelers[after].isInsuredIsTheInsured);
    }

    void travellersButton_data() {
        QTest::addColumn<bool>("isDraft");
        QTest::newRow("further") << false;
        QTest::newRow("save") << true;
    }
    // The pages stand as root, price, insured, travellers. The button refuses while the second
    // traveller is blank, showing a banner and flagging only that row. Once it passes, the
    // travellers are saved, the ages list takes the travellers' dates in order while keeping its
    // selectedIndex of 3, and the stack goes back to the price page in both modes.
    void travellersButton() {
        QFETCH(bool, isDraft);
        ProductDraftEntity d = travel_samples::tripDraft();
        d.productTravelersState.reset();
        d.productNumberAndAgeOfLampoonState = ProductNumberAndAgeOfLampoonState{{"01.01.1990", "02.02.1992"}, 3};
        const QString id = rig().addDraft(d);
        rig().open(ProductPreliminaryPriceRoute({.id = id}));
        rig().open(ProductInsuredRoute({.isDraft = isDraft}));
        rig().open(ProductTravelersRoute({.productInsuredCubit = HolderRef<ProductInsuredCubit>(nullptr), .isDraft = isDraft}));
        ProductTravelersCubit c(std::nullopt, rig().draft().productNumberAndAgeOfLampoonState->insureds);
        std::unique_ptr<ProductStepPage> page(ProductStepPage::travelers(c, rig().save(isDraft), nullptr));
        c.updateTravelers(0, named("IVAN", "01.01.1990"));
        QVERIFY(!page->further());
        QCOMPARE(lastSnackTitle(), t("enter_the_details_of_the_insured"));
        QVERIFY(c.rows()->data(c.rows()->index(1), Qt::UserRole).value<ProductTravelerRow>().error);
        QVERIFY(!c.rows()->data(c.rows()->index(0), Qt::UserRole).value<ProductTravelerRow>().error);
        c.updateTravelers(1, named("ANNA", "05.05.1995", true));
        QVERIFY(page->further());
        rig().settle();
        QCOMPARE(*rig().draft().productTravelersState, c.state());
        // The ages step lists the travellers' dates now.
        QCOMPARE(rig().draft().productNumberAndAgeOfLampoonState->insureds, (QStringList{"01.01.1990", "05.05.1995"}));
        QCOMPARE(rig().draft().productNumberAndAgeOfLampoonState->selectedIndex, std::optional<int>(3));
        QCOMPARE(rig().stack(), (QStringList{RootRoute::name, ProductPreliminaryPriceRoute::name}));
    }
};

// QTEST_MAIN makes the application object and runs each private slot, with init and cleanup around
// every slot and every data row.
QTEST_MAIN(TestProductStepHolders)
#include "tst_product_step_holders.moc"
