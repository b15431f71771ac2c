// The purchase steps after the application: the policyholder's health questionnaire (loaded once
// per visit, unanswered questions sent as "no", the pre-calculation's answer deciding the route, a
// failure kept on the step with a retry), the registration data (policy start and loan date on
// virtual time in UTC-5 and UTC+3, the end of the policy, the loan number placeholder, the route
// or the way back) and the insured object (KLADR address checks, the EGRN switch, what is
// stored). What a step stores survives a restart of the drafts. Each page is also shown offscreen
// inside the flow, fails on any QML warning and leaves its picture in the build folder.

#include "foundation/localization/localization.h"
#include "foundation/utils/utils.h"
#include "features/mortgage/mortgage_calculator/domain/questions_list_cubit.h"
#include "features/mortgage/presentation/insurance_object_data/insurance_object_data_page.h"
#include "features/mortgage/presentation/policyholder_form/policyholder_form_page.h"
#include "features/mortgage/presentation/registration_data/registration_data_page.h"
#include "tests/mortgage/mortgage_flow_app.h"
#include "tests/mortgage/mortgage_holders.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/product/product_routes.h"

#include <QtTest>

using namespace mortgage_flow;

namespace {
// The pre-calculation endpoint. The questionnaire posts the answers here on "further", and tests
// count these requests and read their JSON bodies.
const QString kHealthPrice = QStringLiteral("/api/v1/ais/NsByBankId/42/calc");
// The questions list endpoint. A GET goes here each time a policyholder page is built, so counting
// requests to it tells how many loads happened.
const QString kHealthQuestions = QStringLiteral("/api/v1/productIpoteka/list-ipoteka-ns-questions");

// Builds the pre-calculation reply with `online` put in place of %1 as online_draw_up. The rows
// use 1 to reach RegistrationDataRoute and 0 to reach MortageCalculatorContactInfoRoute. The sum
// stays fixed and no test reads it.
QByteArray priceAnswer(int online) {
    return QStringLiteral(R"({"data":{"sum":"12500.5","online_draw_up":%1}})").arg(online).toUtf8();
}

// The shared state as it stands once the calculator step is done. Bank, city, loan, health and
// property records are filled, and registrationData is left unset, so tests can check that a
// failed step stores nothing there.
MortgageCommonDataState calculated() {
    MortgageCommonDataState s;
    s.bank = mortgage_samples::bank();
    s.city = mortgage_samples::city();
    s.loanAgreement = mortgage_samples::loan();
    s.healthInsurance = mortgage_samples::health(false);
    s.propertyInsurance = mortgage_samples::propertyRecord(false);
    return s;
}

// The instant 02:00 UTC on 15 June 2026, seen from a zone `hours` off UTC: in UTC+3 it is already
// the 15th there, in UTC-5 still the 14th.
QDateTime seenFrom(int hours) {
    // The offset is given in seconds, hours * 3600. For example, 3 gives 10800 and the local time
    // 05:00 on the 15th, while -5 gives -18000 and 21:00 on the 14th.
    return QDateTime(QDate(2026, 6, 15), QTime(2, 0), Qt::UTC).toOffsetFromUtc(hours * 3600);
}

// Where a step went: routes opened, pops, error banners.
struct Recorder {
    // Each route pushed through the navigation, in push order. names() and the args checks read
    // them from here.
    std::vector<PageRouteInfo> opened;
    // Counts calls to the back callback, which pages use to return when they were opened for
    // editing.
    int backs = 0;
    // Error banner texts, one per call. Field errors go to showFieldErrors instead and do not land
    // here.
    QStringList errors;
    // Returns the push, back and error callbacks, each capturing this. Any page given this
    // navigation must be destroyed before the Recorder, which is why tests declare the Holders
    // before the page.
    MortgageStepNavigation nav() {
        return {[this](PageRouteInfo r) { opened.push_back(std::move(r)); }, [this] { ++backs; },
                [this](const QString& m) { errors << m; }};
    }
    // Route names in push order, so a whole navigation history can be compared with one
    // QStringList.
    QStringList names() const {
        QStringList out;
        for (const auto& r : opened) out << r.routeName();
        return out;
    }
};

// The app-wide mortgage holders on the loopback back end, without QML.
struct Holders : MortgageHolders {
    // Both cubits use the dio of the base's link. The base MortgageHolders is constructed before
    // these members, so link already exists when they are initialised.
    InsurancePrecalculationCubit precalculation{std::make_shared<NetMortageCalc>(*link.dio)};
    QuestionsListCubit questions{std::make_shared<NetMortageCalc>(*link.dio)};
    // One recorder shared by every page this holder builds, so a test sees the picker route and
    // the next step in the same list.
    Recorder went;

    // Defaults to the calculated state. registrationSurvivesRestart passes a state read back from
    // a restored draft instead.
    explicit Holders(const MortgageCommonDataState& state = calculated()) : MortgageHolders(state) {}
    // Only this page takes the virtual clock, so the date checks use whatever h.clock.setNow set.
    // With isDraft true the rows expect "further" to go back instead of pushing the next route.
    std::unique_ptr<RegistrationDataPage> registration(bool isDraft = false) {
        return std::make_unique<RegistrationDataPage>(data, drafts, isDraft, went.nav(), clock);
    }
    std::unique_ptr<InsuranceObjectDataPage> insuranceObject(bool isDraft = false) {
        return std::make_unique<InsuranceObjectDataPage>(data, drafts, isDraft, went.nav());
    }
    // Building this page starts the questions load at once (loading() is true right after), so
    // tests register the server answers before calling this.
    std::unique_ptr<PolicyholderFormPage> policyholder() {
        return std::make_unique<PolicyholderFormPage>(data, drafts, precalculation, &questions, went.nav());
    }
};

// A sample address with its kladr code replaced. The default is the 17-digit code that tests
// expect back as the page's cladr text "69000001000012345".
ProductAddressEntity address(const QString& street, qint64 kladr = 69000001000012345LL) {
    ProductAddressEntity a = mortgage_samples::address(street);
    a.kladr = kladr;
    return a;
}

// The picker's way back: the title goes into the field, the entity to the callback.
void pick(InsuranceObjectDataPage& page, Recorder& went, const ProductAddressEntity& a) {
    // pick needs the address picker to have been pushed already. A failing QVERIFY returns from
    // this helper, and QtTest still marks the test failed.
    QVERIFY(!went.opened.empty());
    // args<T>() yields null when the last route carries other arguments, which the next check
    // catches.
    const auto* args = went.opened.back().args<ProductEnteringAnAddressRouteArgs>();
    QVERIFY(args);
    // The picker must edit the page's own cladrAddress field, not a copy, for the typed title to
    // show on the page.
    QCOMPARE(args->addressController.get().data(), page.cladrAddress());
    page.cladrAddress()->setText(a.title);
    // Hands over the entity, which the page keeps for the kladr code and for what "further"
    // stores.
    args->onAddressSelected(a);
}

// Returns the quest_val array of a request body as strings, in the order sent, for example
// {"N","Y","N"}. as_object, at and as_string throw when the body lacks that shape.
QStringList sentAnswers(const TestBackend::Request& r) {
    QStringList out;
    const boost::json::value body = r.json();
    for (const auto& v : body.as_object().at("quest_val").as_array()) out << fromStd(v.as_string());
    return out;
}
} // namespace

class TestMortgageSteps : public QObject {
    Q_OBJECT
    std::unique_ptr<FlowApp> m_app;
    // Dereferences m_app, so it is usable only in tests that created the FlowApp first.
    FlowApp& app() { return *m_app; }

    // Turns a localization key into the text the page shows, so messages are compared as
    // displayed.
    static QString key(const char* k) { return translate(QString::fromLatin1(k)); }

private slots:
    // Runs once before all tests with "ru" as the language, so translate() yields the strings the
    // pages use.
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    // Runs before each test so that a QML warning from that test makes it fail.
    void init() { screen_test::failOnWarnings(); }
    // The app is destroyed first, then deferred deletions are flushed so QML objects torn down by
    // deleteLater are gone, and any warnings they raise are counted, before the check.
    void cleanup() {
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    // ---- registration data: checks ------------------------------------------------------------

    void policyStart_data() {
        // Columns: the zone offset in hours, the typed start, and the expected error key, where
        // empty means no error.
        QTest::addColumn<int>("zone");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("key");
        // The accepted start runs from the local today through 60 days later. In UTC+3, 15 June
        // plus 15 days gives 30 June, plus 31 days gives 31 July (46 days), plus 14 gives 14
        // August (60), so 15 August is rejected.
        QTest::newRow("UTC+3 today") << 3 << "15.06.2026" << "";
        QTest::newRow("UTC+3 yesterday") << 3 << "14.06.2026" << "wrong_start_of_policy_date";
        QTest::newRow("UTC+3 in 60 days") << 3 << "14.08.2026" << "";
        QTest::newRow("UTC+3 in 61 days") << 3 << "15.08.2026" << "wrong_start_of_policy_date";
        // The same instant is still the 14th west of Greenwich.
        QTest::newRow("UTC-5 today") << -5 << "14.06.2026" << "";
        QTest::newRow("UTC-5 yesterday") << -5 << "13.06.2026" << "wrong_start_of_policy_date";
        QTest::newRow("UTC-5 in 60 days") << -5 << "13.08.2026" << "";
        QTest::newRow("UTC-5 in 61 days") << -5 << "14.08.2026" << "wrong_start_of_policy_date";
        // Empty text, the input mask, 31 June and a two-digit year all fail as invalid_date,
        // before any range check.
        QTest::newRow("empty") << 3 << "" << "invalid_date";
        QTest::newRow("placeholder") << 3 << "ДД.ММ.ГГГГ" << "invalid_date";
        QTest::newRow("no such day") << 3 << "31.06.2026" << "invalid_date";
        QTest::newRow("half typed") << 3 << "15.06.20" << "invalid_date";
    }
    void policyStart() {
        QFETCH(int, zone);
        QFETCH(QString, start);
        QFETCH(QString, key);
        Holders h;
        // The virtual time is set before the page is built, so the page never sees a clock other
        // than the one the row chose.
        h.clock.setNow(seenFrom(zone));
        auto page = h.registration();
        page->setText(RegistrationDataPage::StartOfPolicy, start);
        // A row without a key expects a null QString, not a translated empty key.
        QCOMPARE(page->errorOf(RegistrationDataPage::StartOfPolicy), key.isEmpty() ? QString() : translate(key));
    }

    void loanDate_data() {
        QTest::addColumn<int>("zone");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("key");
        // The loan date may lie at most 14 days after the local today: 29.06 is 14 days after
        // 15.06 in UTC+3, and 28.06 is 14 days after 14.06 in UTC-5.
        QTest::newRow("UTC+3 in 14 days") << 3 << "29.06.2026" << "";
        QTest::newRow("UTC+3 in 15 days") << 3 << "30.06.2026" << "wrong_start_of_loan_agreement_date";
        QTest::newRow("UTC-5 in 14 days") << -5 << "28.06.2026" << "";
        QTest::newRow("UTC-5 in 15 days") << -5 << "29.06.2026" << "wrong_start_of_loan_agreement_date";
        // Shows there is no lower limit on the loan date, at least back to ten years.
        QTest::newRow("ten years back") << 3 << "15.06.2016" << "";
        QTest::newRow("empty") << 3 << "" << "invalid_date";
        QTest::newRow("not a date") << 3 << "завтра" << "invalid_date";
    }
    void loanDate() {
        QFETCH(int, zone);
        QFETCH(QString, date);
        QFETCH(QString, key);
        Holders h;
        h.clock.setNow(seenFrom(zone));
        auto page = h.registration();
        page->setText(RegistrationDataPage::LoanAgreementDate, date);
        QCOMPARE(page->errorOf(RegistrationDataPage::LoanAgreementDate), key.isEmpty() ? QString() : translate(key));
    }

    void endOfPolicy_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Each row expects the day before the start, one year on. For example, 01.03.2025 gives
        // 28.02.2026, and 29.02.2024 gives 28.02.2025.
        QTest::newRow("1 March") << "01.03.2025" << "28.02.2026";
        QTest::newRow("1 January") << "01.01.2025" << "31.12.2025";
        QTest::newRow("29 February") << "29.02.2024" << "28.02.2025";
        QTest::newRow("mid June") << "15.06.2025" << "14.06.2026";
        // A start that does not parse leaves the end passed as the second argument untouched.
        QTest::newRow("no date keeps the end") << "15.06.20" << "01.01.2000";
    }
    void endOfPolicy() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        // The second argument is the end to keep when the start cannot be read.
        QCOMPARE(RegistrationDataRules::endOf(start, QStringLiteral("01.01.2000")), end);
        // The page's end follows the start field once it is left.
        Holders h;
        auto page = h.registration();
        page->setText(RegistrationDataPage::StartOfPolicy, start);
        page->startOfPolicyLeft();
        // The page starts with no end, so for the unparsable row its field stays empty rather than
        // showing the fallback 01.01.2000.
        QCOMPARE(page->text(RegistrationDataPage::EndOfPolicy),
                 end == QLatin1String("01.01.2000") ? QString() : end);
    }

    void loanNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        // Empty text and the underscore placeholder pass; a space, a dot and the sign № are
        // rejected.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("letters, digits, signs") << "АБ-12/3_xY" << true;
        QTest::newRow("Ё and ё") << "Ёё7" << true;
        QTest::newRow("placeholder") << "___________" << true;
        QTest::newRow("blank") << "12 3" << false;
        QTest::newRow("dot") << "12.3" << false;
        QTest::newRow("other script") << "12№" << false;
    }
    void loanNumber() {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        // The rule returns an optional message that is set only when the number is rejected, so
        // "valid" means no value.
        QCOMPARE(!RegistrationDataRules::loanAgreementNumber(number).has_value(), valid);
    }

    // ---- registration data: "further" -----------------------------------------------------------

    void registrationFurther_data() {
        QTest::addColumn<bool>("isDraft");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("loanDate");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("outcome"); // a route, "back", "banner" or "fields"
        // The number as stored. When nothing is typed, the underscore placeholder is stored
        // instead of an empty string.
        QTest::addColumn<QString>("storedNumber");
        QTest::newRow("on to personal data") << false << "20.06.2026" << "10.06.2026" << "КД-1/2" << "MortgagePersonalInfoRoute" << "КД-1/2";
        QTest::newRow("no number") << false << "20.06.2026" << "10.06.2026" << "" << "MortgagePersonalInfoRoute" << "___________";
        QTest::newRow("same day as the loan") << false << "20.06.2026" << "20.06.2026" << "" << "MortgagePersonalInfoRoute" << "___________";
        QTest::newRow("editing goes back") << true << "20.06.2026" << "10.06.2026" << "7" << "back" << "7";
        // A start after the loan date is not a field error. It raises one banner and leaves the
        // field errors alone.
        QTest::newRow("before the loan") << false << "20.06.2026" << "21.06.2026" << "" << "banner" << "";
        // A start in the past fails the field check, which emits showFieldErrors once and shows no
        // banner.
        QTest::newRow("start in the past") << false << "01.06.2026" << "01.05.2026" << "" << "fields" << "";
        QTest::newRow("bad number") << false << "20.06.2026" << "10.06.2026" << "1.2" << "fields" << "";
    }
    void registrationFurther() {
        QFETCH(bool, isDraft);
        QFETCH(QString, start);
        QFETCH(QString, loanDate);
        QFETCH(QString, number);
        QFETCH(QString, outcome);
        QFETCH(QString, storedNumber);
        Holders h;
        auto page = h.registration(isDraft);
        // Counts field error signals. The failing rows expect exactly one for "fields" and none
        // for "banner".
        QSignalSpy fields(page.get(), &RegistrationDataPage::showFieldErrors);
        page->setText(RegistrationDataPage::StartOfPolicy, start);
        page->setText(RegistrationDataPage::LoanAgreementNumber, number);
        page->setText(RegistrationDataPage::LoanAgreementDate, loanDate);
        // The start field is never left: the end is worked out on "further" all the same.
        page->further();
        const auto& stored = h.data.state().registrationData;
        if (outcome == QLatin1String("banner") || outcome == QLatin1String("fields")) {
            // On any failure nothing is stored, the draft's last page stays unset and no route is
            // pushed.
            QVERIFY(!stored);
            QVERIFY(!h.drafts.getCurrentDraft().lastPage);
            QVERIFY(h.went.opened.empty());
            QCOMPARE(h.went.errors.size(), outcome == QLatin1String("banner") ? 1 : 0);
            QCOMPARE(fields.size(), outcome == QLatin1String("fields") ? 1 : 0);
            if (outcome == QLatin1String("banner"))
                QCOMPARE(h.went.errors[0], key("policy_start_date_must_be_no_earlier_than_the_start_date_of_the_loan_agreement"));
            return;
        }
        QVERIFY(stored);
        QCOMPARE(stored->startOfPolicy, start);
        // The stored end equals mortgageEndOfPolicyCalc(start) even though startOfPolicyLeft() was
        // never called here.
        QCOMPARE(stored->endOfPolicy, mortgageEndOfPolicyCalc(start));
        QCOMPARE(stored->loanAgreementNumber, storedNumber);
        QCOMPARE(stored->startingDateOfLoanAgreement, loanDate);
        // Success marks registrationData as the draft's last page and puts the same record into
        // the draft.
        QCOMPARE(h.drafts.getCurrentDraft().lastPage, std::optional(MortgageFormPages::registrationData));
        QCOMPARE(h.drafts.getCurrentDraft().draft->registrationData, stored);
        QVERIFY(h.went.errors.isEmpty());
        if (outcome == QLatin1String("back")) {
            QCOMPARE(h.went.backs, 1);
            QVERIFY(h.went.opened.empty());
        } else {
            QCOMPARE(h.went.names(), QStringList{outcome});
            // Pushed from a new purchase, the personal data step is told it is not editing a
            // draft.
            QCOMPARE(h.went.opened[0].args<MortgagePersonalInfoRouteArgs>()->isDraft, false);
        }
    }

    void registrationSurvivesRestart() {
        Holders h;
        auto page = h.registration();
        page->setText(RegistrationDataPage::StartOfPolicy, QStringLiteral("20.06.2026"));
        page->setText(RegistrationDataPage::LoanAgreementDate, QStringLiteral("10.06.2026"));
        page->further();
        // The id is kept to show that the reloaded draft is the same draft, not a new one.
        const QString id = h.drafts.getCurrentDraft().id;
        // Gives a drafts holder read back from what was persisted, standing for the next start of
        // the app.
        auto restored = h.restarted();
        QCOMPARE(restored->state().drafts.size(), 1);
        const MortgageDraftEntity& draft = restored->state().drafts[0];
        QCOMPARE(draft.id, id);
        QCOMPARE(draft.lastPage, std::optional(MortgageFormPages::registrationData));
        // The placeholder is read back as written.
        QCOMPARE(draft.draft->registrationData->loanAgreementNumber, QStringLiteral("___________"));
        // Worked example: a start of 20.06.2026 gives an end of 19.06.2027.
        QCOMPARE(draft.draft->registrationData->endOfPolicy, QStringLiteral("19.06.2027"));
        // Opened again from that draft, the step shows what was stored.
        Holders again(*draft.draft);
        auto reopened = again.registration();
        QCOMPARE(reopened->text(RegistrationDataPage::StartOfPolicy), QStringLiteral("20.06.2026"));
        QCOMPARE(reopened->text(RegistrationDataPage::EndOfPolicy), QStringLiteral("19.06.2027"));
        QCOMPARE(reopened->text(RegistrationDataPage::LoanAgreementNumber), QStringLiteral("___________"));
        QCOMPARE(reopened->text(RegistrationDataPage::LoanAgreementDate), QStringLiteral("10.06.2026"));
    }

    // ---- insured object ---------------------------------------------------------------------

    void kladrAddress_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withEntity");
        QTest::addColumn<bool>("withHouse");
        QTest::addColumn<qint64>("kladr");
        QTest::addColumn<QString>("key");
        // An entity with a house and a code of at least eight digits passes. Seven digits, a code
        // of 0, a missing entity or a missing house each give kladr_error.
        QTest::newRow("exact") << "г Тверь" << true << true << qint64(69000001000012345LL) << "";
        QTest::newRow("eight digits") << "г Тверь" << true << true << qint64(69000001) << "";
        // Empty text gives error_empty_field even with a valid entity, so the empty check comes
        // before the kladr checks.
        QTest::newRow("empty") << "" << true << true << qint64(69000001000012345LL) << "error_empty_field";
        QTest::newRow("typed, not chosen") << "г Тверь" << false << true << qint64(0) << "kladr_error";
        QTest::newRow("no house") << "г Тверь" << true << false << qint64(69000001000012345LL) << "kladr_error";
        QTest::newRow("seven digits") << "г Тверь" << true << true << qint64(6900000) << "kladr_error";
        QTest::newRow("no code") << "г Тверь" << true << true << qint64(0) << "kladr_error";
    }
    void kladrAddress() {
        QFETCH(QString, text);
        QFETCH(bool, withEntity);
        QFETCH(bool, withHouse);
        QFETCH(qint64, kladr);
        QFETCH(QString, key);
        std::optional<ProductAddressEntity> entity;
        if (withEntity) {
            entity = address(QStringLiteral("Советская"), kladr);
            if (!withHouse) entity->house.reset();
        }
        // The third argument is the code as decimal text, left empty when no entity was chosen.
        // The result is the optional error key.
        const auto got = InsuranceObjectDataRules::cladrAddress(text, entity, withEntity ? QString::number(kladr) : QString());
        // value_or lets the no-error rows compare against their empty key.
        QCOMPARE(got.value_or(QString()), key);
    }

    void insuranceObjectSwitchOff() {
        Holders h;
        auto page = h.insuranceObject();
        // A fresh page with no stored register address starts with the switch off.
        QVERIFY(!page->differentEgrn());
        page->openAddressPicker();
        QCOMPARE(h.went.names(), QStringList{QStringLiteral("ProductEnteringAnAddressRoute")});
        const ProductAddressEntity chosen = address(QStringLiteral("Советская"));
        pick(*page, h.went, chosen);
        // With the switch off, the register address follows the picked title.
        QCOMPARE(page->egrn(), chosen.title);
        QCOMPARE(page->cladr(), QStringLiteral("69000001000012345"));
        page->further();
        const auto& p = h.data.state().propertyInsurance;
        QCOMPARE(p->cladrAddress, std::optional(chosen.title));
        QCOMPARE(p->egrn, p->cladrAddress);
        QCOMPARE(p->cladr, std::optional(QStringLiteral("69000001000012345")));
        QCOMPARE(p->cladrAddressEntity, std::optional(chosen));
        QCOMPARE(p->egrnAddressEntity, p->cladrAddressEntity);
        // What the application step stored stays.
        QCOMPARE(p->area, std::optional(QStringLiteral("54,3")));
        // last() because the first route pushed was the address picker.
        QCOMPARE(h.went.names().last(), QStringLiteral("CheckDataRoute"));
        QCOMPARE(h.drafts.getCurrentDraft().lastPage, std::optional(MortgageFormPages::insuranceObjectData));

        // The next start of the app finds the addresses in the draft.
        auto restored = h.restarted();
        // The kladr code comes back from storage as the same 64-bit number.
        QCOMPARE(restored->state().drafts[0].draft->propertyInsurance->cladrAddressEntity->kladr, 69000001000012345LL);
        QCOMPARE(restored->state().drafts[0].lastPage, std::optional(MortgageFormPages::insuranceObjectData));
    }

    void insuranceObjectTypedEgrn() {
        Holders h;
        // Opened for editing, so a successful "further" calls back instead of pushing a route.
        auto page = h.insuranceObject(true);
        page->openAddressPicker();
        const ProductAddressEntity chosen = address(QStringLiteral("Советская"));
        pick(*page, h.went, chosen);
        page->setDifferentEgrn(true);
        // The field keeps the chosen text and can be typed in.
        QCOMPARE(page->egrn(), chosen.title);
        // Cleared to make the register address empty, so "further" must fail on it.
        page->setEgrn(QString());
        QSignalSpy fields(page.get(), &InsuranceObjectDataPage::showFieldErrors);
        page->further();
        QCOMPARE(fields.size(), 1);
        // The expected message starts with a space followed by the translated text.
        QCOMPARE(page->errorOf(InsuranceObjectDataPage::Egrn), QLatin1Char(' ') + key("error_empty_field"));
        // The failure stores nothing, not even the picked address.
        QVERIFY(!h.data.state().propertyInsurance->cladrAddress);
        page->setEgrn(QStringLiteral("Тверь, Советская 1, кв. 5"));
        page->further();
        const auto& p = h.data.state().propertyInsurance;
        QCOMPARE(p->egrn, std::optional(QStringLiteral("Тверь, Советская 1, кв. 5")));
        // The typed register text gets no entity of its own; the stored register entity stays the
        // picked one.
        QCOMPARE(p->egrnAddressEntity, std::optional(chosen));
        // Opened for editing: back to the check of data.
        QCOMPARE(h.went.backs, 1);
        QCOMPARE(h.went.names(), QStringList{QStringLiteral("ProductEnteringAnAddressRoute")});
    }

    void insuranceObjectOpensWithStored_data() {
        QTest::addColumn<QString>("egrn");
        QTest::addColumn<bool>("switchOn");
        // The switch is on only when the stored register address differs from the hint address. A
        // missing register address leaves it off with an empty field.
        QTest::newRow("same address") << "г Тверь, ул Советская, д 1" << false;
        QTest::newRow("register differs") << "Тверь, Советская 1, кв. 5" << true;
        QTest::newRow("no register address") << "" << false;
    }
    void insuranceObjectOpensWithStored() {
        QFETCH(QString, egrn);
        QFETCH(bool, switchOn);
        MortgageCommonDataState s = calculated();
        s.propertyInsurance = mortgage_samples::propertyRecord(true);
        // An empty row stores no register address at all, not an empty string.
        s.propertyInsurance->egrn = egrn.isEmpty() ? std::nullopt : std::optional(egrn);
        Holders h(s);
        auto page = h.insuranceObject();
        QCOMPARE(page->differentEgrn(), switchOn);
        QCOMPARE(page->cladrAddress()->text(), QStringLiteral("г Тверь, ул Советская, д 1"));
        QCOMPARE(page->egrn(), egrn);
        QCOMPARE(page->cladr(), QStringLiteral("69000001000012345"));
        // Unchanged, "further" stores the register address shown (the hint address with the switch off).
        page->further();
        // With the switch off, "further" writes the hint address as the register address, so the
        // row without one ends up with the hint text.
        QCOMPARE(h.data.state().propertyInsurance->egrn, std::optional(switchOn ? egrn : QStringLiteral("г Тверь, ул Советская, д 1")));
        // The stored entities stay as they were.
        QCOMPARE(h.data.state().propertyInsurance->egrnAddressEntity, s.propertyInsurance->egrnAddressEntity);
    }

    void insuranceObjectAddressWithoutHouse() {
        Holders h;
        auto page = h.insuranceObject();
        page->openAddressPicker();
        ProductAddressEntity street = address(QStringLiteral("Советская"));
        street.house.reset();
        pick(*page, h.went, street);
        page->further();
        QCOMPARE(page->errorOf(InsuranceObjectDataPage::CladrAddress), key("kladr_error"));
        QVERIFY(!h.data.state().propertyInsurance->cladrAddress);
        QVERIFY(!h.drafts.getCurrentDraft().lastPage);
    }

    // ---- policyholder questionnaire ----------------------------------------------------------

    void policyholderRoutes_data() {
        QTest::addColumn<int>("online");
        QTest::addColumn<QString>("route");
        // online_draw_up 1 continues to registration data; 0 goes to the contact info step with
        // forcedNoOnlineDrawup set.
        QTest::newRow("online issue") << 1 << "RegistrationDataRoute";
        QTest::newRow("refused") << 0 << "MortageCalculatorContactInfoRoute";
    }
    void policyholderRoutes() {
        QFETCH(int, online);
        QFETCH(QString, route);
        Holders h;
        // Answers are registered before the page exists because building the page starts the GET.
        h.server.on("GET", kHealthQuestions, TestBackend::json(QByteArray(mortgage_samples::kQuestionsAnswer)));
        h.server.on("POST", kHealthPrice, TestBackend::json(priceAnswer(online)));
        auto page = h.policyholder();
        QVERIFY(page->loading());
        QTRY_VERIFY(!page->loading());
        // The sample has three questions, and the "number" role counts from 1, so the third row
        // shows "3".
        QCOMPARE(page->rows()->rowCount(), 3);
        QCOMPARE(page->rows()->index(2).data(page->rows()->roleNames().key("number")).toString(), QStringLiteral("3"));
        // Every unanswered question is held as "no", as the ticked boxes show.
        for (const auto& q : h.questions.healthQuestions()) QCOMPARE(q.answer, std::optional(MortgageQuestionAnswer::no));
        // "yes" then "no" on one card leaves "no"; "yes" on another stays.
        page->answer(QStringLiteral("101"), true);
        page->answer(QStringLiteral("101"), false);
        page->answer(QStringLiteral("102"), true);
        waitForTask(page->proceed());
        // proceed() calculates with the loaded list and does not load the questions again.
        QCOMPARE(h.server.requestsTo(kHealthQuestions).size(), 1);
        const auto sent = h.server.requestsTo(kHealthPrice);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sentAnswers(sent[0]), (QStringList{"N", "Y", "N"}));
        // Priced with the bank, the city and the loan amount alone: the stored loan agreement's
        // terms and city stay out.
        const boost::json::value sentBody = sent[0].json();
        const auto& body = sentBody.as_object();
        // QVERIFY2 prints the missing term's name when the check fails.
        for (const char* term : {"ipotek_date", "ipotek_percent", "city_of_the_agreement"}) QVERIFY2(body.at(term).is_null(), term);
        QCOMPARE(body.at("no_loan_agreement").as_bool(), false);
        // The insured sum and the city id are sent as strings, taken from the sample loan and
        // city.
        QCOMPARE(fromStd(body.at("insured_sum").as_string()), QStringLiteral("3500000"));
        QCOMPARE(fromStd(body.at("city_id").as_string()), QStringLiteral("6900000100000"));
        // The draft's last page is set only once the pre-calculation has succeeded.
        QCOMPARE(h.drafts.getCurrentDraft().lastPage, std::optional(MortgageFormPages::policyholderForm));
        QCOMPARE(h.went.names(), QStringList{route});
        if (online) QCOMPARE(h.went.opened[0].args<RegistrationDataRouteArgs>()->isDraft, false);
        else QCOMPARE(h.went.opened[0].args<MortageCalculatorContactInfoRouteArgs>()->forcedNoOnlineDrawup, true);
        QVERIFY(page->error().isEmpty());
        QVERIFY(h.went.errors.isEmpty());
    }

    void policyholderFailuresKeepTheStep() {
        Holders h;
        // onSequence answers in order: the first request gets the 500, the retry gets the list.
        h.server.onSequence("GET", kHealthQuestions,
                            {TestBackend::json(QByteArray(R"({"message":"down"})"), 500),
                             TestBackend::json(QByteArray(mortgage_samples::kQuestionsAnswer))});
        h.server.onSequence("POST", kHealthPrice,
                            {TestBackend::json(QByteArray(R"({"message":"busy"})"), 500), TestBackend::json(priceAnswer(1))});
        auto page = h.policyholder();
        // A failed load shows an error and no rows, and the page stays where it is.
        QTRY_VERIFY(page->loadFailed());
        QVERIFY(!page->error().isEmpty());
        QCOMPARE(page->rows()->rowCount(), 0);
        // The main button loads the questions again; nothing is calculated without them.
        waitForTask(page->proceed());
        QTRY_VERIFY(!page->loading());
        QVERIFY(!page->loadFailed());
        QCOMPARE(page->rows()->rowCount(), 3);
        QCOMPARE(h.server.requestsTo(kHealthPrice).size(), 0);
        QVERIFY(!h.drafts.getCurrentDraft().lastPage);

        // The second proceed hits the busy 500: no route is pushed, the error shows, and busy is
        // cleared so the button can be pressed again.
        waitForTask(page->proceed());
        QVERIFY(h.went.opened.empty());
        QVERIFY(!page->error().isEmpty());
        QVERIFY(!page->busy());
        // The third proceed succeeds and clears the earlier error.
        waitForTask(page->proceed());
        QCOMPARE(h.went.names(), QStringList{QStringLiteral("RegistrationDataRoute")});
        QVERIFY(page->error().isEmpty());
        // Two loads in all, the failed one and its retry; calculating did not trigger another.
        QCOMPARE(h.server.requestsTo(kHealthQuestions).size(), 2);
    }

    void policyholderReloadsEachVisit() {
        Holders h;
        h.server.on("GET", kHealthQuestions, TestBackend::json(QByteArray(mortgage_samples::kQuestionsAnswer)));
        auto first = h.policyholder();
        QTRY_VERIFY(!first->loading());
        first->answer(QStringLiteral("103"), true);
        // The first page is destroyed before the second is built, as when the step is left and
        // opened again.
        first.reset();
        auto second = h.policyholder();
        QTRY_VERIFY(!second->loading());
        QCOMPARE(h.server.requestsTo(kHealthQuestions).size(), 2);
        // The fresh list replaces the earlier answers.
        for (const auto& q : h.questions.healthQuestions()) QCOMPARE(q.answer, std::optional(MortgageQuestionAnswer::no));
    }

    // ---- on screen -------------------------------------------------------------------------------

    // A screen reader reads each answer box by its question with the answer and whether it is
    // ticked, and answers with the press action; the answers are the ones sent.
    void questionnaireByAccessibleNames() {
        // The full QML app shown offscreen, unlike the holder-only tests above.
        m_app = std::make_unique<FlowApp>();
        QVERIFY(app().show());
        app().server.on("GET", kHealthQuestions, TestBackend::json(QByteArray(mortgage_samples::kQuestionsAnswer)));
        app().server.on("POST", kHealthPrice, TestBackend::json(priceAnswer(1)));
        (void)app().router->push(MortgageFlowWrapperRoute());
        // Generous timeouts since the QML flow builds its first page asynchronously.
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortageCalculatorRoute"), 20000);
        // The calculated state is put in place after the calculator is on top and before the
        // questionnaire is pushed, so the pricing has a bank, city and loan.
        app().data->replaceState(calculated());
        (void)app().flow()->push(PolicyholderFormRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("PolicyholderFormRoute"), 20000);

        QQuickWindow* window = app().quick();
        // An accessible name joins the question text, a dash and the translated answer.
        const QString yes = QStringLiteral("Курите? — ") + translate("yes");
        const QString no = QStringLiteral("Курите? — ") + translate("no");
        QVERIFY(assistive::reads(window, no));
        QCOMPARE(assistive::checked(window, no), std::optional<bool>(true));
        QCOMPARE(assistive::checked(window, yes), std::optional<bool>(false));
        // No box is named by its answer alone, so every box can be told apart by its question.
        QVERIFY(!assistive::find(window, translate("yes"), QAccessible::CheckBox));
        QVERIFY(assistive::press(window, yes));
        // Pressing "yes" ticks it and unticks "no" on the same card; the other card keeps its
        // "no".
        QTRY_COMPARE_WITH_TIMEOUT(assistive::checked(window, yes), std::optional<bool>(true), 20000);
        QCOMPARE(assistive::checked(window, no), std::optional<bool>(false));
        QCOMPARE(assistive::checked(window, QStringLiteral("Болеете? — ") + translate("no")), std::optional<bool>(true));

        QVERIFY(assistive::press(window, translate("further")));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("RegistrationDataRoute"), 20000);
        // This question is second in the sample, so its "yes" is the middle answer.
        QCOMPARE(sentAnswers(app().requestsTo(kHealthPrice).last()), (QStringList{"N", "Y", "N"}));
    }

    void screens() {
        m_app = std::make_unique<FlowApp>();
        QVERIFY(app().show());
        app().server.on("GET", kHealthQuestions, TestBackend::json(QByteArray(mortgage_samples::kQuestionsAnswer)));
        app().server.on("POST", kHealthPrice, TestBackend::json(priceAnswer(1)));
        (void)app().router->push(MortgageFlowWrapperRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortageCalculatorRoute"), 20000);
        QTest::qWait(300);
        app().data->replaceState(calculated());

        // The questionnaire: three cards, "no" ticked; "further" calculates and goes on.
        (void)app().flow()->push(PolicyholderFormRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("PolicyholderFormRoute"), 20000);
        // Cards are found by the objectName questionCard once the list has loaded.
        QTRY_COMPARE_WITH_TIMEOUT(screen_test::findItems(app().quick()->contentItem(), QStringLiteral("questionCard")).size(), 3, 20000);
        QTest::qWait(400);
        app().screenshot(QStringLiteral("mortgage_policyholder_form"));
        // "yes" on the first card is the answer sent.
        const auto yesBoxes = screen_test::findItems(app().quick()->contentItem(), QStringLiteral("answerYes"));
        QVERIFY(!yesBoxes.isEmpty());
        screen_test::tap(app().quick(), yesBoxes.first());
        // Waits for the box's value property, since the tap is handled asynchronously.
        QTRY_COMPARE_WITH_TIMEOUT(yesBoxes.first()->property("value").toBool(), true, 20000);
        // Scrolls the button into view first, so the tap lands on it.
        QVERIFY(app().scrolledTo(QStringLiteral("policyholderForm"), QStringLiteral("policyholderFurther")));
        app().tap(QStringLiteral("policyholderFurther"));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("RegistrationDataRoute"), 20000);
        // The first card's "yes" is the first answer sent.
        QCOMPARE(sentAnswers(app().requestsTo(kHealthPrice).last()), (QStringList{"Y", "N", "N"}));

        // The registration data: a start in the past shows its message and stores nothing.
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("RegistrationDataScreen")), 20000);
        QTest::qWait(400);
        auto* registration = app().item(QStringLiteral("RegistrationDataScreen"))->property("page").value<RegistrationDataPage*>();
        QVERIFY(registration);
        // Leaving the start field fills in the end.
        QVERIFY(app().typeIn(QStringLiteral("registrationDataForm"), QStringLiteral("startOfPolicyField"), QStringLiteral("01032025")));
        QTRY_COMPARE_WITH_TIMEOUT(registration->text(RegistrationDataPage::StartOfPolicy), QStringLiteral("01.03.2025"), 20000);
        // Typing in the number field moves focus out of the start field, and leaving it fills the
        // end with 28.02.2026.
        QVERIFY(app().typeIn(QStringLiteral("registrationDataForm"), QStringLiteral("loanAgreementNumberField"), QStringLiteral("7")));
        QTRY_COMPARE_WITH_TIMEOUT(app().textOf(QStringLiteral("endOfPolicyField")), QStringLiteral("28.02.2026"), 20000);
        // A start in 2020 is in the past, so "further" must leave the step on top and store
        // nothing.
        registration->setText(RegistrationDataPage::StartOfPolicy, QStringLiteral("01.01.2020"));
        QVERIFY(app().scrolledTo(QStringLiteral("registrationDataForm"), QStringLiteral("registrationFurther")));
        app().tap(QStringLiteral("registrationFurther"));
        // A fixed pause, since no navigation happens that could be waited for.
        QTest::qWait(300);
        QCOMPARE(app().flowTop(), QStringLiteral("RegistrationDataRoute"));
        QVERIFY(!app().data->state().registrationData);
        app().screenshot(QStringLiteral("mortgage_registration_data"));

        // The insured object, opened for editing: the stored addresses, the switch off.
        MortgageCommonDataState s = calculated();
        s.propertyInsurance = mortgage_samples::propertyRecord(true);
        app().data->replaceState(s);
        (void)app().flow()->push(InsuranceObjectDataRoute({.isDraft = true}));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("InsuranceObjectDataRoute"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("InsuranceObjectDataScreen")), 20000);
        QTest::qWait(400);
        QCOMPARE(app().textOf(QStringLiteral("cladrAddressField")), QStringLiteral("г Тверь, ул Советская, д 1"));
        app().tapSwitch(QStringLiteral("insuranceObjectForm"), QStringLiteral("differentEgrnSwitch"));
        auto* object = app().item(QStringLiteral("InsuranceObjectDataScreen"))->property("page").value<InsuranceObjectDataPage*>();
        QVERIFY(object);
        QTRY_VERIFY_WITH_TIMEOUT(object->differentEgrn(), 20000);
        // Cleared so the typed text replaces the hint address instead of adding to it.
        object->setEgrn(QString());
        QVERIFY(app().typeIn(QStringLiteral("insuranceObjectForm"), QStringLiteral("egrnField"), QStringLiteral("Tver 5")));
        QTRY_COMPARE_WITH_TIMEOUT(object->egrn(), QStringLiteral("Tver 5"), 20000);
        app().screenshot(QStringLiteral("mortgage_insurance_object_data"));
        const int depth = app().flowDepth();
        app().tap(QStringLiteral("insuranceObjectFurther"));
        // Depth minus one shows the step popped back instead of pushing another route.
        QTRY_COMPARE_WITH_TIMEOUT(app().flowDepth(), depth - 1, 20000);
        QCOMPARE(app().data->state().propertyInsurance->egrn, std::optional(QStringLiteral("Tver 5")));
        QCOMPARE(app().drafts->getCurrentDraft().lastPage, std::optional(MortgageFormPages::insuranceObjectData));
    }
};

QTEST_MAIN(TestMortgageSteps)
#include "tst_mortgage_steps.moc"
