// The first purchase step: its checks (blood pressure, area, build year on a fixed clock), what
// "further" stores and sends and where it leads (online issue by insured object, a refusal back to
// the results page, a failure kept on the step with a retry, nothing to calculate), and the page
// offscreen inside the flow, reached from the results page's "draw up online" and from a resumed
// draft. Every screen test fails on any QML warning and leaves its picture in the build folder.

#include "foundation/localization/localization.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"
#include "features/mortgage/presentation/application/mortgage_application_page.h"
#include "tests/mortgage/mortgage_flow_app.h"
#include "tests/mortgage/mortgage_holders.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/await_task.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"
#include "features/mortgage/mortgage_routes.h"

#include <QtTest>

using namespace mortgage_flow;

namespace {
// Both paths carry 42, the default aisId of mortgage_samples::bank(), so these stubs answer the
// requests made for the sample bank.
const QString kHealthPrice = QStringLiteral("/api/v1/ais/NsByBankId/42/calc");
const QString kPropertyPrice = QStringLiteral("/api/v1/ais/IpotekByBankId/42/calc");

// %1 takes the integer, so priceAnswer(1) allows online issue and priceAnswer(0) refuses it; the
// sum is the same in both.
QByteArray priceAnswer(int online) {
    return QStringLiteral(R"({"data":{"sum":"12500.5","online_draw_up":%1}})").arg(online).toUtf8();
}

// The case as the calculator leaves it: bank, city, loan and the chosen insurances.
MortgageCommonDataState calculated(bool health, bool property) {
    // Contact, registration and personal data stay empty, as they are before the application step;
    // health is built without a co-borrower.
    MortgageCommonDataState s;
    s.bank = mortgage_samples::bank();
    s.city = mortgage_samples::city();
    s.loanAgreement = mortgage_samples::loan();
    if (health) s.healthInsurance = mortgage_samples::health(false);
    if (property) s.propertyInsurance = mortgage_samples::propertyRecord();
    return s;
}

// The page's holders on the loopback back end, without QML; the routes it opens are recorded.
struct Step : MortgageHolders {
    // Built on the loopback client's dio, so its price requests reach server, where they are
    // stubbed and counted.
    InsurancePrecalculationCubit precalculation{std::make_shared<NetMortageCalc>(*link.dio)};
    // Route names in the order in which the page opened them.
    QList<QString> opened;
    // Set only when a route carries contact info arguments; it stays empty otherwise, which lets a
    // test tell no call apart from a false flag.
    std::optional<bool> forced;
    // Built last from the members above and, being declared last, destroyed before them.
    std::unique_ptr<MortgageApplicationPage> page;

    explicit Step(const MortgageCommonDataState& state) : MortgageHolders(state) {
        page = std::make_unique<MortgageApplicationPage>(data, drafts, precalculation, nullptr,
                                                         [this](PageRouteInfo route) {
                                                             opened << route.routeName();
                                                             if (auto* a = route.args<MortageCalculatorContactInfoRouteArgs>())
                                                                 forced = a->forcedNoOnlineDrawup;
                                                         },
                                                         clock);
    }
};
} // namespace

class TestMortgageApplication : public QObject {
    Q_OBJECT
    std::unique_ptr<FlowApp> m_app;
    FlowApp& app() { return *m_app; }

    // Looks the key up in the locale set in initTestCase, so an expected message matches the text
    // the page shows.
    static QString key(const char* k) { return translate(QString::fromLatin1(k)); }

private slots:
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() { screen_test::failOnWarnings(); }
    // The app is dropped and its deferred deletions are run first, so QML warnings raised while
    // its objects are torn down count against this test and not the next one.
    void cleanup() {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    // ---- checks --------------------------------------------------------------------------------

    void bloodPressure_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("120/80") << "120/80" << "";
        QTest::newRow("equal") << "120/120" << "";
        QTest::newRow("upper below lower") << "80/120" << "the_upper_pressure_is_less_than_the_lower";
        // The limits, read from these rows: an upper value of 69 or a lower one of 49 is too low;
        // an upper value of 300 or a lower one of 200 is too high; 299/199 passes.
        QTest::newRow("upper too low") << "69/50" << "the_pressure_is_too_low";
        QTest::newRow("lower too low") << "120/49" << "the_pressure_is_too_low";
        QTest::newRow("upper too high") << "300/80" << "the_pressure_is_too_high";
        // The order of the checks decides: an upper value below the lower one is named first.
        QTest::newRow("120/200") << "120/200" << "the_upper_pressure_is_less_than_the_lower";
        QTest::newRow("lower too high") << "250/200" << "the_pressure_is_too_high";
        QTest::newRow("the highest") << "299/199" << "";
        // The text must be two numbers joined by a single slash: blanks around the slash, a third
        // part, letters or an empty text all give incorrect_blood_pressure.
        QTest::newRow("blanks") << "120 / 80" << "incorrect_blood_pressure";
        QTest::newRow("three parts") << "120/80/70" << "incorrect_blood_pressure";
        QTest::newRow("letters") << "abc" << "incorrect_blood_pressure";
        QTest::newRow("empty") << "" << "incorrect_blood_pressure";
    }
    void bloodPressure() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        // A nullopt from the rule means valid; it is mapped to an empty key, so valid rows compare
        // equal to "".
        QCOMPARE(MortgageApplicationRules::bloodPressure(text).value_or(QString()), key);
    }

    void area_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("10") << "10" << true;
        QTest::newRow("999") << "999" << true;
        // 9,99 and 999,5 fail while 10 and 999 pass, so both limits are inclusive and values just
        // past them are refused.
        QTest::newRow("9,99") << "9,99" << false;
        QTest::newRow("999,5") << "999,5" << false;
        // A dot and a comma are both accepted as the decimal mark.
        QTest::newRow("12.5") << "12.5" << true;
        QTest::newRow("12,5") << "12,5" << true;
        QTest::newRow("text") << "много" << false;
        QTest::newRow("empty") << "" << false;
    }
    void area() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // area returns an error when the text is invalid, so no value means valid.
        QCOMPARE(!MortgageApplicationRules::area(text).has_value(), valid);
    }

    void buildYear_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("this year") << "2026" << true;
        QTest::newRow("next year") << "2027" << false;
        QTest::newRow("old") << "1950" << true;
        QTest::newRow("no number") << "20x6" << false;
        QTest::newRow("empty") << "" << false;
    }
    void buildYear() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // The clock is fixed in the year of the "this year" row, so 2026 passes and 2027, a future
        // year, fails; a real clock would change the results over time.
        VirtualClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0))};
        // The message keys are never compared; only whether validate returns an error matters.
        const MortgageBuildYearValidator validator(ValidationMessage{QStringLiteral("k"), QStringLiteral("k")}, clock);
        QCOMPARE(!validator.validate(text).has_value(), valid);
    }

    // ---- "further" ------------------------------------------------------------------------------

    void opensByAnswer_data() {
        QTest::addColumn<bool>("health");
        QTest::addColumn<bool>("property");
        QTest::addColumn<int>("online");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("forced");
        // Health insured leads to the policyholder form even when property is insured too;
        // property alone leads to registration data. A refusal, or nothing insured, goes back to
        // the results page with forcedNoOnlineDrawup true.
        QTest::newRow("health, online") << true << false << 1 << "PolicyholderFormRoute" << false;
        QTest::newRow("property, online") << false << true << 1 << "RegistrationDataRoute" << false;
        QTest::newRow("both, online") << true << true << 1 << "PolicyholderFormRoute" << false;
        QTest::newRow("health, refused") << true << false << 0 << "MortageCalculatorContactInfoRoute" << true;
        QTest::newRow("both, property refused") << true << true << 0 << "MortageCalculatorContactInfoRoute" << true;
        // Nothing is insured, so nothing is priced; online 1 is stubbed but never requested, and
        // the results page still opens with the flag forced.
        QTest::newRow("nothing insured") << false << false << 1 << "MortageCalculatorContactInfoRoute" << true;
    }
    void opensByAnswer() {
        QFETCH(bool, health);
        QFETCH(bool, property);
        QFETCH(int, online);
        QFETCH(QString, route);
        QFETCH(bool, forced);
        Step step(calculated(health, property));
        // Both paths are stubbed in every row, so a request that should not be made shows up in
        // the requestsTo counts rather than as a missing stub.
        step.server.on("POST", kHealthPrice, TestBackend::json(priceAnswer(online)));
        step.server.on("POST", kPropertyPrice, TestBackend::json(priceAnswer(online)));
        step.page->setText(MortgageApplicationPage::BloodPressure, QStringLiteral("130/85"));
        // Typed with a dot; the property check below expects it stored as 12,5.
        step.page->setText(MortgageApplicationPage::Area, QStringLiteral("12.5"));
        waitForTask(step.page->proceed());
        QCOMPARE(step.opened, QList<QString>{route});
        // forced is compared only for the results route, since the other routes leave it unset.
        if (route == QLatin1String("MortageCalculatorContactInfoRoute")) QCOMPARE(step.forced, std::optional<bool>(forced));
        QVERIFY(step.page->error().isEmpty());
        // Stored before the request: the draft reopens at this step.
        QCOMPARE(step.drafts.getCurrentDraft().lastPage, std::optional(MortgageFormPages::application));
        if (health) {
            QCOMPARE(step.data.state().healthInsurance->bloodPressure, std::optional<QString>(QStringLiteral("130/85")));
            const auto sent = step.server.requestsTo(kHealthPrice);
            QCOMPARE(sent.size(), 1);
            // The stored loan agreement's terms stay out of it.
            QVERIFY(sent[0].json().as_object().at("ipotek_date").is_null());
        }
        if (property) {
            QCOMPARE(step.data.state().propertyInsurance->area, std::optional<QString>(QStringLiteral("12,5")));
            QCOMPARE(step.server.requestsTo(kPropertyPrice).size(), 1);
        }
        // With nothing insured, the server sees no request at all.
        if (!health && !property) QCOMPARE(step.server.count(), 0);
    }

    // The step prices with the bank, the city and the loan amount alone: the loan agreement's date,
    // rate, not-concluded mark and city stay out of every body, whatever the calculator stored.
    void requestBodies_data() {
        QTest::addColumn<bool>("health");
        QTest::addColumn<bool>("property");
        QTest::addColumn<bool>("notConcluded");
        QTest::newRow("health") << true << false << false;
        QTest::newRow("property") << false << true << false;
        QTest::newRow("both") << true << true << false;
        QTest::newRow("both, agreement not concluded yet") << true << true << true;
    }
    void requestBodies() {
        QFETCH(bool, health);
        QFETCH(bool, property);
        QFETCH(bool, notConcluded);
        MortgageCommonDataState s = calculated(health, property);
        // A not-concluded agreement drops its date and city, as the calculator leaves it; the
        // expected bodies are the same in every row, so no_loan_agreement stays false.
        if (notConcluded) {
            s.loanAgreement->agreementNotConcluded = true;
            s.loanAgreement->agreementDate.reset();
            s.loanAgreement->areementCity.reset();
        }
        Step step(s);
        step.server.on("POST", kHealthPrice, TestBackend::json(priceAnswer(1)));
        step.server.on("POST", kPropertyPrice, TestBackend::json(priceAnswer(1)));
        step.page->setText(MortgageApplicationPage::BloodPressure, QStringLiteral("130/85"));
        step.page->setText(MortgageApplicationPage::Area, QStringLiteral("12.5"));
        // The build year reaches the property body as build_year.
        step.page->setText(MortgageApplicationPage::BuildYear, QStringLiteral("1999"));
        waitForTask(step.page->proceed());
        QVERIFY(step.page->error().isEmpty());
        // Compared as exact text, so key order and null versus absent both matter. insured_sum is
        // the loan amount 3 500 000 with its spaces removed; the co-borrower fields are null apart
        // from gender female and danger activity false, even though health(false) has no
        // co-borrower.
        const QString healthBody =
            QStringLiteral("{\"person_birthday\":\"15.06.1985\",\"person_weight\":\"80\",\"person_height\":\"180\","
                           "\"person_gender\":\"male\",\"insured_sum\":\"3500000\",\"insurance_coborrower\":false,"
                           "\"coborrower_height\":null,\"coborrower_weight\":null,\"coborrower_gender\":\"female\","
                           "\"coborrower_birthday\":null,\"coborrower_danger_activity\":false,"
                           "\"percentage_of_participation\":null,\"person_danger_activity\":false,"
                           "\"ipotek_percent\":null,\"ipotek_date\":null,\"city_of_the_agreement\":null,"
                           "\"arterial_pressure\":\"130/85\",\"no_loan_agreement\":false,\"quest_id\":[],\"quest_val\":[],"
                           "\"city_id\":\"6900000100000\"}");
        // realty_type, tariff_type, is_wood_elements and build_year come from propertyRecord; the
        // area is not part of the body.
        const QString propertyBody =
            QStringLiteral("{\"realty_type\":\"house\",\"insured_sum\":\"3500000\",\"is_wood_elements\":true,"
                           "\"city_id\":\"6900000100000\",\"tariff_type\":\"finishing\",\"ipotek_date\":null,"
                           "\"ipotek_percent\":null,\"build_year_before_1981\":false,\"city_of_the_agreement\":null,"
                           "\"no_loan_agreement\":false,\"quest_id\":[],\"quest_val\":[],\"build_year\":\"1999\"}");
        // Each path with whether a request is expected and its body; a request sent where none is
        // expected fails the size check against 0.
        const QList<std::tuple<QString, bool, QString>> expected{{kHealthPrice, health, healthBody},
                                                                 {kPropertyPrice, property, propertyBody}};
        for (const auto& [path, sends, body] : expected) {
            const auto sent = step.server.requestsTo(path);
            QCOMPARE(sent.size(), sends ? 1 : 0);
            if (sends) QCOMPARE(QString::fromUtf8(sent[0].body), body);
        }
    }

    void failureKeepsTheStep() {
        Step step(calculated(true, false));
        // A 500 answer fails the pricing: the page must stay where it is, show an error and leave
        // its busy state, so that further can be pressed again.
        step.server.on("POST", kHealthPrice, TestBackend::json(QByteArray(R"({"message":"down"})"), 500));
        step.page->setText(MortgageApplicationPage::BloodPressure, QStringLiteral("130/85"));
        waitForTask(step.page->proceed());
        QVERIFY(step.opened.isEmpty());
        QVERIFY(!step.page->error().isEmpty());
        QVERIFY(!step.page->busy());
        // "further" again is the retry.
        step.server.on("POST", kHealthPrice, TestBackend::json(priceAnswer(1)));
        waitForTask(step.page->proceed());
        QCOMPARE(step.opened, QList<QString>{QStringLiteral("PolicyholderFormRoute")});
        QVERIFY(step.page->error().isEmpty());
    }

    void invalidFormSendsNothing() {
        Step step(calculated(true, true));
        // 80/120 fails the upper-below-lower check and the empty build year fails as empty; both
        // errors arrive in a single showFieldErrors signal.
        step.page->setText(MortgageApplicationPage::BloodPressure, QStringLiteral("80/120"));
        step.page->setText(MortgageApplicationPage::BuildYear, QString());
        QSignalSpy shown(step.page.get(), &MortgageApplicationPage::showFieldErrors);
        waitForTask(step.page->proceed());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(step.server.count(), 0);
        QVERIFY(step.opened.isEmpty());
        QCOMPARE(step.page->errorOf(MortgageApplicationPage::BuildYear), key("error_empty_field"));
        QCOMPARE(step.page->errorOf(MortgageApplicationPage::BloodPressure), key("the_upper_pressure_is_less_than_the_lower"));
        // Nothing stored either.
        QCOMPARE(step.data.state().healthInsurance->bloodPressure, mortgage_samples::health(false).bloodPressure);
        QVERIFY(!step.drafts.getCurrentDraft().lastPage);
    }

    void opensWithStoredValues() {
        Step step(calculated(true, true));
        // The fields start from the shared state: 120/80 from health, and 54,3 and 1999 from
        // propertyRecord.
        QCOMPARE(step.page->text(MortgageApplicationPage::BloodPressure), QStringLiteral("120/80"));
        QCOMPARE(step.page->text(MortgageApplicationPage::Area), QStringLiteral("54,3"));
        QCOMPARE(step.page->text(MortgageApplicationPage::BuildYear), QStringLiteral("1999"));
        QVERIFY(step.page->showsHealth());
        QVERIFY(step.page->showsProperty());
        // Letters can be typed in the combined layout (the check refuses them), not in health only.
        QVERIFY(!step.page->pressureDigitsOnly());
        Step healthOnly(calculated(true, false));
        QVERIFY(healthOnly.page->pressureDigitsOnly());
        QVERIFY(!healthOnly.page->showsProperty());
    }

    // ---- on screen -------------------------------------------------------------------------------

    void screens() {
        m_app = std::make_unique<FlowApp>();
        QVERIFY(app().show());
        app().server.on("GET", QStringLiteral("/api/v1/productIpoteka/list-mortgage-property-questions"),
                        TestBackend::json(QByteArray(mortgage_samples::kQuestionsAnswer)));
        app().server.on("POST", kPropertyPrice, TestBackend::json(priceAnswer(1)));
        app().server.on("POST", kHealthPrice, TestBackend::json(priceAnswer(1)));

        // The results page offers online issue when every calculated price allows it.
        const MortgageCommonDataState s = calculated(true, true);
        (void)app().router->push(MortgageFlowWrapperRoute());
        // The flow wrapper opens on the calculator; the long timeout leaves room for QML loading
        // offscreen.
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortageCalculatorRoute"), 20000);
        // Short waits let transitions settle before the next step reads or taps items.
        QTest::qWait(300);
        // Entering started a fresh case: fill it as the calculator would have.
        app().data->replaceState(s);
        // Both insurances are priced with online 1 through the stubs above; bank 42 and the sample
        // city's code match the stubbed paths.
        auto prices = app().precalculation->fetchStuffAndHealthInsurancePrecalculation(
            42, QStringLiteral("6900000100000"), s.healthInsurance, {}, QStringLiteral("1 000"), s.propertyInsurance, {});
        awaitTask(prices);
        (void)app().flow()->push(MortageCalculatorContactInfoRoute());
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("drawUpOnlineButton")), 20000);
        // The button can exist before it is shown, so being found and being visible are waited for
        // separately.
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("drawUpOnlineButton"))->isVisible(), 20000);
        QTest::qWait(300);
        // The results form is scrolled until the button is in view, so the tap lands on it.
        QVERIFY(app().scrolledTo(QStringLiteral("resultsForm"), QStringLiteral("drawUpOnlineButton")));
        app().tap(QStringLiteral("drawUpOnlineButton"));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortgageApplicationRoute"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("furtherButton")), 20000);
        QTest::qWait(400);
        QVERIFY(app().item(QStringLiteral("bloodPressureField"))->isVisible());
        QVERIFY(app().item(QStringLiteral("buildYearField"))->isVisible());
        // Three cards, one for each element of kQuestionsAnswer, including the ones whose text is
        // null or absent.
        QTRY_COMPARE_WITH_TIMEOUT(screen_test::findItems(app().quick()->contentItem(), QStringLiteral("questionCard")).size(), 3, 20000);
        app().screenshot(QStringLiteral("mortgage_application"));

        // A wrong build year shows its message under the field and sends nothing.
        const int before = app().server.count();
        // The page object is read from the QML screen's page property, so the test can inspect the
        // field's stored text and its error.
        auto* page = app().item(QStringLiteral("MortgageApplicationScreen"))->property("page").value<MortgageApplicationPage*>();
        QVERIFY(page);
        // The stored 1999 is cleared first, so typing leaves exactly 2999, a future year on the
        // app's clock.
        page->setText(MortgageApplicationPage::BuildYear, QString());
        QVERIFY(app().typeIn(QStringLiteral("applicationForm"), QStringLiteral("buildYearField"), QStringLiteral("2999")));
        QVERIFY(app().scrolledTo(QStringLiteral("applicationForm"), QStringLiteral("furtherButton")));
        app().tap(QStringLiteral("furtherButton"));
        QTest::qWait(300);
        // No request was made and the flow is still on the application route.
        QCOMPARE(app().server.count(), before);
        QCOMPARE(app().flowTop(), QStringLiteral("MortgageApplicationRoute"));
        QCOMPARE(page->text(MortgageApplicationPage::BuildYear), QStringLiteral("2999"));
        QVERIFY(!page->errorOf(MortgageApplicationPage::BuildYear).isEmpty());
        app().screenshot(QStringLiteral("mortgage_application_errors"));
    }
};

// Creates the application that initTestCase configures and runs every private slot, each
// data-driven one once per row.
QTEST_MAIN(TestMortgageApplication)
#include "tst_mortgage_application.moc"
