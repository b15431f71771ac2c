// The personal data and contact steps of the mortgage purchase: passport checks, the date of issue
// on a fixed clock, the derived city, what "further" stores and sends and where each registration
// answer leads (clean, 85841, refusals, a 500 saying nothing), the KID address and the rules
// caption, the stored and trimmed contacts and the next route by insured object, the drafts across
// a restart, and both pages offscreen inside the flow (a fake-camera scan filling the passport, a
// failed registration keeping the step with its banner). Every screen test fails on any QML
// warning and leaves its picture in the build folder.

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/presentation/contact_data/contact_data_page.h"
#include "features/mortgage/presentation/contact_data/kid_utils.h"
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"
#include "features/mortgage/presentation/personal_info/mortgage_personal_info_page.h"
#include "features/scan_document/presentation/scan_document_scanner.h"
#include "tests/mortgage/mortgage_flow_app.h"
#include "tests/mortgage/mortgage_holders.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_camera.h"
#include "tests/support/fake_scan_document_repository.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/product/product_routes.h"
#include "features/data_from_api/domain/document_links.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "tests/support/assistive_tech.h"
#include "tests/support/fixed_documents.h"
#include "libs/uikit/ui_kit.h"

#include <QtTest>

using namespace mortgage_flow;
using Field = MortgagePersonalInfoPage::Field;

namespace {
// Drives the personal data and contact steps two ways. Headless, the Personal and Contact fixtures
// each build one page over in-memory holders and record every route it opens. On screen, a FlowApp
// shows the whole flow and is torn down in cleanup. Registration answers come from the loopback
// back end, scripted per path; kSubjEdit is the path the personal page posts to. The fixtures
// share their data and draft holders with the page, so each test reads back what the page stored
// and sent.
const QString kSubjEdit = QStringLiteral("/api/v1/ais/subjEdit");
// The subject id S-900 is what the registered cases expect to find in the data state and in the
// draft.
const char* const kSubjectAnswer = R"({"data":{"Answer":{"Subject":{"SubjectId":"S-900"}}}})";

// Expected error texts go through the same translation as the page's, in the language set in
// initTestCase.
QString key(const char* k) { return translate(QString::fromLatin1(k)); }

// Bank, city and loan are always set. Which insurance is present picks the product the
// registration sends and the route the contact step opens next.
MortgageCommonDataState calculated(bool health, bool property) {
    MortgageCommonDataState s;
    s.bank = mortgage_samples::bank();
    s.city = mortgage_samples::city();
    s.loanAgreement = mortgage_samples::loan();
    if (health) s.healthInsurance = mortgage_samples::health(false);
    if (property) s.propertyInsurance = mortgage_samples::propertyRecord();
    return s;
}

// Tests vary only the kladr and the city. The digit count of the kladr decides the derived city
// code and the address checks.
ProductAddressEntity addressWith(qint64 kladr, const QString& city) {
    ProductAddressEntity a = mortgage_samples::address(QStringLiteral("Садовая"));
    a.kladr = kladr;
    a.city = city;
    return a;
}

// The personal data page's holders on the loopback back end, without QML; the routes it opens are
// recorded.
struct Personal : MortgageHolders {
    // Gets its own calculator over the fixture's link, so every registration reaches the scripted
    // server.
    SubjEditCubit subjects{std::make_shared<NetMortageCalc>(*link.dio)};
    QList<QString> opened;
    // Set only when the opened route carries contact-info args, which the tests expect on the
    // 85841 answer.
    std::optional<bool> forced;
    // Counts calls of the close callback, which editingReturns expects in place of a route when
    // the page edits a draft.
    int closed = 0;
    // Held by pointer so tests can replace the page or destroy it early. Declared last, it is
    // destroyed before the fields its callbacks write to.
    std::unique_ptr<MortgagePersonalInfoPage> page;

    // The callbacks capture this, so a page built here must not outlive its Personal.
    explicit Personal(const MortgageCommonDataState& state, bool isDraft = false) : MortgageHolders(state) {
        page = std::make_unique<MortgagePersonalInfoPage>(
            data, drafts, subjects, nullptr, isDraft,
            [this](PageRouteInfo route) {
                opened << route.routeName();
                if (auto* a = route.args<MortageCalculatorContactInfoRouteArgs>()) forced = a->forcedNoOnlineDrawup;
            },
            [this] { ++closed; }, clock);
    }
    // Every required field valid, the registration address chosen.
    void fill() { fill(*page); }
    // Static so a second page on the same holders can be filled the same way. The series, number
    // and department code match the valid rows of passportFields_data.
    static void fill(MortgagePersonalInfoPage& target) {
        target.setText(Field::LastName, QStringLiteral("Петров"));
        target.setText(Field::FirstName, QStringLiteral("Пётр"));
        target.setText(Field::BirthDate, QStringLiteral("01.02.1980"));
        target.setText(Field::Series, QStringLiteral("4510"));
        target.setText(Field::Number, QStringLiteral("123456"));
        target.setText(Field::IssuedBy, QStringLiteral("ОВД Тверь"));
        target.setText(Field::DepartmentCod, QStringLiteral("690-001"));
        target.setText(Field::DateOfIssue, QStringLiteral("10.10.2010"));
        target.setText(Field::RegistrationAddress, QStringLiteral("г Тверь, ул Садовая, д 1"));
        // The typed text alone does not choose an address. Choosing the entity with a 17-digit
        // kladr and a house is what passes the address checks.
        target.chooseRegistrationAddress(addressWith(69000001000012345LL, QStringLiteral("Тверь")));
    }
};

// No back end here: the contact step is only checked for what it stores and which route it opens.
// drafts is declared after storage and talker because it takes both.
struct Contact {
    TalkerService talker;
    InMemorySecureStorage storage;
    MortgageCommonDataCubit data;
    MortgageDraftCubit drafts{storage, talker};
    QList<QString> opened;
    std::unique_ptr<ContactDataPage> page;

    explicit Contact(const MortgageCommonDataState& state) {
        talker.setEchoToStderr(false);
        talker.init();
        data.replaceState(state);
        // Gives the page a current draft to write to; contactInvalidStoresNothing checks that this
        // draft records no page.
        drafts.initialDraft();
        page = std::make_unique<ContactDataPage>(data, drafts,
                                                 [this](PageRouteInfo route) { opened << route.routeName(); }, DocumentLinks{});
    }
};
} // namespace

class TestMortgagePersonal : public QObject {
    Q_OBJECT
    std::unique_ptr<FlowApp> m_app;
    FlowApp& app() { return *m_app; }

private slots:
    // Runs once, so every test sees the Russian texts.
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() { screen_test::failOnWarnings(); }
    // Cleanup runs in a fixed order: the app goes first, then the fake camera and any overlays.
    // Posted deletions are flushed before the QML warning check, so warnings from the teardown are
    // counted too.
    void cleanup() {
        m_app.reset();
        ScanDocumentScanner::setCameraFactory({});
        OverlayService::instance().dismissAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    // ---- passport checks -----------------------------------------------------------------------

    void passportFields_data() {
        // Rows give a field by number, the text to set and the expected error key, where empty
        // means no error.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("last name empty") << int(Field::LastName) << "" << "error_empty_field";
        QTest::newRow("first name empty") << int(Field::FirstName) << "" << "error_empty_field";
        // Patronymic, INN and SNILS may be left empty.
        QTest::newRow("patronymic empty") << int(Field::Patronymic) << "" << "";
        QTest::newRow("inn empty") << int(Field::Inn) << "" << "";
        QTest::newRow("snils empty") << int(Field::Snils) << "" << "";
        // The rows show a series needs four digits, a number six, and a department code three
        // digits, a dash and three digits.
        QTest::newRow("series 123") << int(Field::Series) << "123" << "invalid_product.series";
        QTest::newRow("series 4510") << int(Field::Series) << "4510" << "";
        QTest::newRow("series empty") << int(Field::Series) << "" << "error_empty_field";
        QTest::newRow("number 12345") << int(Field::Number) << "12345" << "invalid_product.number";
        QTest::newRow("number 123456") << int(Field::Number) << "123456" << "";
        QTest::newRow("department 123-45") << int(Field::DepartmentCod) << "123-45" << "invalid_product.department_cod";
        QTest::newRow("department 123-456") << int(Field::DepartmentCod) << "123-456" << "";
        QTest::newRow("issued by empty") << int(Field::IssuedBy) << "" << "error_empty_field";
        QTest::newRow("birth date empty") << int(Field::BirthDate) << "" << "error_empty_field";
        QTest::newRow("birth date tomorrow") << int(Field::BirthDate) << "16.06.2026" << "invalid_date";
        QTest::newRow("birth date") << int(Field::BirthDate) << "15.06.1985" << "";
    }
    void passportFields() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, key);
        Personal p(calculated(false, true));
        // Setting "x" first makes every row a change of text, so the empty rows test clearing a
        // field.
        p.page->setText(field, QStringLiteral("x"));
        p.page->setText(field, text);
        QCOMPARE(p.page->errorOf(field), key.isEmpty() ? QString() : translate(key));
    }

    void dateOfIssue_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        const QDateTime noon(QDate(2026, 6, 15), QTime(12, 0));
        const QDateTime midnight(QDate(2026, 6, 15), QTime(0, 0));
        QTest::newRow("today") << noon << "15.06.2026" << "";
        // Only the calendar day counts: midnight on the 15th still accepts that day.
        QTest::newRow("today at midnight") << midnight << "15.06.2026" << "";
        QTest::newRow("tomorrow") << noon << "16.06.2026" << "date_of_issue_must_be_no_later_than_today";
        // One minute before the next day still rejects the 16th as later than today.
        QTest::newRow("just before tomorrow") << QDateTime(QDate(2026, 6, 15), QTime(23, 59)) << "16.06.2026"
                                              << "date_of_issue_must_be_no_later_than_today";
        QTest::newRow("long ago") << noon << "01.01.2000" << "";
        // An impossible date gets invalid_date rather than the later-than-today key.
        QTest::newRow("no such month") << noon << "31.13.2020" << "invalid_date";
        // A two-digit year is not a finished date.
        QTest::newRow("unfinished") << noon << "12.03.20" << "invalid_date";
        QTest::newRow("empty") << noon << "" << "error_empty_field";
    }
    void dateOfIssue() {
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QFETCH(QString, key);
        Personal p(calculated(true, false));
        p.clock.setNow(now);
        p.page->setText(Field::DateOfIssue, text);
        QCOMPARE(p.page->errorOf(Field::DateOfIssue), key.isEmpty() ? QString() : translate(key));
    }

    void dateOfIssueValidatorAlone() {
        VirtualClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0))};
        // Uses its own clock at noon on 2026-06-15, the same moment dateOfIssue_data uses.
        const MortgageDateOfIssueValidator v(ValidationMessage{QStringLiteral("k"), QStringLiteral("k")}, clock);
        // Only a date after today yields a result here. The empty text passes, although the page
        // shows error_empty_field for it, so the page runs other checks before this one.
        QVERIFY(!v.validate(QString()));
        QVERIFY(!v.validate(QStringLiteral("15.06.2026")));
        QVERIFY(v.validate(QStringLiteral("16.06.2026")));
        // No date: the date checks before it speak.
        QVERIFY(!v.validate(QStringLiteral("31.13.2020")));
    }

    // ---- addresses and city ----------------------------------------------------------------------

    void cityOfAddress_data() {
        QTest::addColumn<qint64>("kladr");
        QTest::addColumn<QString>("code");
        // The city code is the kladr's first eight digits padded with five zeros to thirteen.
        // 69000001000012345 gives 69000001 plus 00000.
        QTest::newRow("seventeen digits") << qint64(69000001000012345LL) << "6900000100000";
        // Everything after the eighth digit is dropped, so a different tail gives the same city.
        QTest::newRow("other tail") << qint64(69000001999999999LL) << "6900000100000";
        // Eight digits are just enough: 77000000 becomes 7700000000000.
        QTest::newRow("eight digits") << qint64(77000000) << "7700000000000";
        // Fewer than eight digits, or no kladr, gives no city.
        QTest::newRow("seven digits") << qint64(7700000) << "";
        QTest::newRow("none") << qint64(0) << "";
    }
    void cityOfAddress() {
        QFETCH(qint64, kladr);
        QFETCH(QString, code);
        const auto city = MortgagePersonalInfoRules::cityOf(addressWith(kladr, QStringLiteral("Тверь")));
        QCOMPARE(city ? city->kladr : QString(), code);
        // The city's name comes from the address's own city field.
        if (city) QCOMPARE(city->name, QStringLiteral("Тверь"));
        QVERIFY(!MortgagePersonalInfoRules::cityOf(std::nullopt));
    }

    void registrationAddressStandsForActual() {
        Personal p(calculated(false, true));
        p.server.on("POST", kSubjEdit, TestBackend::json(QByteArray(kSubjectAnswer)));
        p.fill();
        p.page->chooseGender(true);
        waitForTask(p.page->proceed());
        const auto info = p.data.state().personalInfo;
        QVERIFY(info);
        // With a different address off, the registration address is copied into every
        // actual-address field.
        QCOMPARE(info->actualAddress, info->registrationAddress);
        QCOMPARE(info->actualAddressKladr, QStringLiteral("69000001000012345"));
        QCOMPARE(info->registrationAddressKladr, QStringLiteral("69000001000012345"));
        QCOMPARE(info->actualAddressEntity, info->registrationAddressEntity);
        // proceed replaces the calculator's city with the one derived from the address.
        QCOMPARE(p.data.state().city, std::optional(CityEntity{QStringLiteral("Тверь"), QStringLiteral("6900000100000")}));
    }

    void differentActualAddressGivesTheCity() {
        Personal p(calculated(false, true));
        p.server.on("POST", kSubjEdit, TestBackend::json(QByteArray(kSubjectAnswer)));
        p.fill();
        p.page->chooseGender(false);
        p.page->setDifferentAddress(true);
        // Switched on, the actual address must be chosen on its own.
        QCOMPARE(p.page->errorOf(Field::ActualAddress), key("error_empty_field"));
        p.page->setText(Field::ActualAddress, QStringLiteral("г Москва, ул Тверская, д 7"));
        p.page->chooseActualAddress(addressWith(77000000000123456LL, QStringLiteral("Москва")));
        waitForTask(p.page->proceed());
        const auto info = p.data.state().personalInfo;
        QCOMPARE(info->actualAddress, QStringLiteral("г Москва, ул Тверская, д 7"));
        QCOMPARE(info->actualAddressKladr, QStringLiteral("77000000000123456"));
        // The city now follows the actual address: 77000000 plus five zeros.
        QCOMPARE(p.data.state().city, std::optional(CityEntity{QStringLiteral("Москва"), QStringLiteral("7700000000000")}));
        const auto sent = p.server.requestsTo(kSubjEdit);
        QCOMPARE(sent.size(), 1);
        // The request carries the actual address's kladr, not the registration one.
        QCOMPARE(fromStd(sent[0].json().at("address_kladr_fact").as_string()), QStringLiteral("77000000000123456"));
        // chooseGender(false) is female and is sent as "ж".
        QCOMPARE(fromStd(sent[0].json().at("sex").as_string()), QStringLiteral("ж"));
    }

    void addressHintsFillTheFields() {
        Personal p(calculated(false, true));
        std::optional<PageRouteInfo> hints;
        // A new page whose route callback keeps the last route, so the test can reach the picker's
        // args.
        p.page = std::make_unique<MortgagePersonalInfoPage>(
            p.data, p.drafts, p.subjects, nullptr, false, [&](PageRouteInfo route) { hints = route; }, [] {}, p.clock);
        const ProductAddressEntity chosen = addressWith(69000001000012345LL, QStringLiteral("Тверь"));
        // The same picker route serves both fields, and the flag given to openAddressPicker picks
        // which field is filled.
        for (const bool actual : {false, true}) {
            p.page->setDifferentAddress(actual);
            p.page->openAddressPicker(actual);
            QVERIFY(hints);
            QCOMPARE(hints->routeName(), QStringLiteral("ProductEnteringAnAddressRoute"));
            const auto* args = hints->args<ProductEnteringAnAddressRouteArgs>();
            // The args carry the field's text controller and the selection callback the hints page
            // calls.
            QVERIFY(args && args->addressController.get());
            // The hints page writes the title into the field and reports the address.
            args->addressController.get()->setText(chosen.title);
            args->onAddressSelected(chosen);
            const Field field = actual ? Field::ActualAddress : Field::RegistrationAddress;
            QCOMPARE(p.page->textOf(field), chosen.title);
            // A chosen address with a full kladr clears the field's error.
            QVERIFY(p.page->errorOf(field).isEmpty());
        }
        // A page gone before the hints answer takes nothing.
        const auto* args = hints->args<ProductEnteringAnAddressRouteArgs>();
        auto report = args->onAddressSelected;
        p.page.reset();
        // The test passes only if the callback does nothing to a page that no longer exists.
        report(chosen);
    }

    void addressChecks_data() {
        QTest::addColumn<qint64>("kladr");
        QTest::addColumn<bool>("withHouse");
        QTest::addColumn<QString>("key");
        QTest::newRow("exact") << qint64(69000001000012345LL) << true << "";
        // An address without a house is refused even with a full kladr.
        QTest::newRow("no house") << qint64(69000001000012345LL) << false << "kladr_error";
        // A kladr that is too short is refused as well.
        QTest::newRow("short code") << qint64(6900000) << true << "kladr_error";
    }
    void addressChecks() {
        QFETCH(qint64, kladr);
        QFETCH(bool, withHouse);
        QFETCH(QString, key);
        Personal p(calculated(false, true));
        p.fill();
        p.page->chooseGender(true);
        ProductAddressEntity a = addressWith(kladr, QStringLiteral("Тверь"));
        if (!withHouse) a.house.reset();
        p.page->chooseRegistrationAddress(a);
        QCOMPARE(p.page->errorOf(Field::RegistrationAddress), key.isEmpty() ? QString() : translate(key));
        // Valid rows end here. The others go on to show that a refused address blocks sending and
        // storing.
        if (key.isEmpty()) return;
        waitForTask(p.page->proceed());
        // Nothing is sent and nothing is stored while the address error stands.
        QCOMPARE(p.server.count(), 0);
        QVERIFY(!p.data.state().personalInfo);
    }

    // ---- sex -----------------------------------------------------------------------------------

    void genderIsRequired() {
        Personal p(calculated(false, true));
        p.server.on("POST", kSubjEdit, TestBackend::json(QByteArray(kSubjectAnswer)));
        p.fill();
        // No gender error is shown until the first attempt to proceed.
        QVERIFY(!p.page->genderError());
        waitForTask(p.page->proceed());
        // Proceeding without a gender shows the error and sends nothing.
        QVERIFY(p.page->genderError());
        QCOMPARE(p.server.count(), 0);
        QVERIFY(p.opened.isEmpty());
        p.page->chooseGender(true);
        QVERIFY(!p.page->genderError());
        waitForTask(p.page->proceed());
        QCOMPARE(p.opened, QList<QString>{QStringLiteral("ContactDataRoute")});
    }

    void scanFillsButDoesNotChoose() {
        Personal p(calculated(false, true));
        p.fill();
        ScanDocumentEntity scan;
        scan.surname = QStringLiteral("Сидорова");
        scan.name = QStringLiteral("Анна");
        scan.patronymic = QStringLiteral("Павловна");
        scan.birthday = QStringLiteral("03.04.1990");
        scan.series = QStringLiteral("4511");
        scan.number = QStringLiteral("654321");
        scan.issuedBy = QStringLiteral("УФМС");
        scan.ufmsCode = QStringLiteral("690-002");
        scan.dateOfIssue = QStringLiteral("05.05.2015");
        scan.sex = GenderType::female;
        // Fills every passport field from the scan, including the series and number the page
        // already had.
        p.page->fillFromScan(scan);
        QCOMPARE(p.page->textOf(Field::LastName), QStringLiteral("Сидорова"));
        QCOMPARE(p.page->textOf(Field::IssuedBy), QStringLiteral("УФМС"));
        QCOMPARE(p.page->textOf(Field::DepartmentCod), QStringLiteral("690-002"));
        QCOMPARE(p.page->textOf(Field::DateOfIssue), QStringLiteral("05.05.2015"));
        QVERIFY(p.page->female());
        // The scan switches to female but leaves the gender unconfirmed, so the next proceed still
        // stops on the gender error.
        QVERIFY(!p.page->genderValid());
        // The address chosen before stays.
        QVERIFY(p.page->errorOf(Field::RegistrationAddress).isEmpty());
        waitForTask(p.page->proceed());
        QVERIFY(p.page->genderError());
        QCOMPARE(p.server.count(), 0);
    }

    void prefilled_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("health");
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<bool>("male");
        QTest::newRow("health record") << false << true << "15.06.1985" << true;
        QTest::newRow("stored data first") << true << true << "15.06.1985" << true;
        QTest::newRow("property only, nothing stored") << false << false << "" << false;
    }
    void prefilled() {
        QFETCH(bool, stored);
        QFETCH(bool, health);
        QFETCH(QString, birthDate);
        QFETCH(bool, male);
        // Exactly one insurance is set in every row.
        MortgageCommonDataState s = calculated(health, !health);
        if (stored) s.personalInfo = mortgage_samples::personalInfo();
        Personal p(s);
        QCOMPARE(p.page->textOf(Field::BirthDate), birthDate);
        QCOMPARE(p.page->male(), male);
        // The gender counts as chosen only when it is prefilled as male. Otherwise it stays unset
        // rather than false.
        QCOMPARE(p.page->genderValid(), male ? std::optional<bool>(true) : std::nullopt);
        if (stored) {
            // Stored personal data fills the page, and its registration address counts as chosen.
            QCOMPARE(p.page->textOf(Field::LastName), QStringLiteral("Иванов"));
            QCOMPARE(p.page->textOf(Field::RegistrationAddress), QStringLiteral("г Тверь, ул Советская, д 1"));
            QVERIFY(p.page->errorOf(Field::RegistrationAddress).isEmpty());
            QVERIFY(!p.page->differentAddress());
        }
    }

    // ---- registration --------------------------------------------------------------------------

    void registrationAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("error"); // "*" any non-empty text
        QTest::newRow("registered") << 200 << QByteArray(kSubjectAnswer) << "ContactDataRoute" << "";
        // Code 85841 opens the contact-info route without showing an error.
        QTest::newRow("85841") << 500 << QByteArray(R"({"code":85841,"message":"Нельзя оформить онлайн"})")
                               << "MortageCalculatorContactInfoRoute" << "";
        // Any other code shows the server's message as the page error.
        QTest::newRow("refused") << 500 << QByteArray(R"({"code":100,"message":"Паспорт недействителен"})") << ""
                                 << "Паспорт недействителен";
        // This message is shown as the translated kladr_error instead of its own text.
        QTest::newRow("address refused") << 500 << QByteArray(R"({"message":"Ошибка КЛАДР адреса"})") << ""
                                         << "kladr_error";
        // A 500 with an empty body still leaves some error text.
        QTest::newRow("500 saying nothing") << 500 << QByteArray("{}") << "" << "*";
        // A 200 whose subject id is empty counts as a failure: no route and an error shown.
        QTest::newRow("empty subject id") << 200 << QByteArray(R"({"data":{"Answer":{"Subject":{"SubjectId":""}}}})")
                                          << "" << "*";
    }
    void registrationAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, route);
        QFETCH(QString, error);
        Personal p(calculated(true, true));
        p.server.on("POST", kSubjEdit, TestBackend::json(answer, status));
        p.fill();
        waitForTask(p.page->proceed());
        QCOMPARE(p.opened, route.isEmpty() ? QList<QString>{} : QList<QString>{route});
        // On the 85841 route the page asks the next step to force the answer "no online drawup".
        if (route == QLatin1String("MortageCalculatorContactInfoRoute")) QCOMPARE(p.forced, std::optional<bool>(true));
        if (error == QLatin1String("*")) QVERIFY(!p.page->error().isEmpty());
        else if (error == QLatin1String("kladr_error")) QCOMPARE(p.page->error(), key("kladr_error"));
        else QCOMPARE(p.page->error(), error);
        // Every answer, failed or not, ends the busy state.
        QVERIFY(!p.page->busy());
        // Stored before the request, whatever came back.
        QVERIFY(p.data.state().personalInfo);
        QCOMPARE(p.drafts.getCurrentDraft().lastPage, std::optional(MortgageFormPages::personalInfo));
        QVERIFY(p.drafts.getCurrentDraft().draft->personalInfo);
        const bool registered = route == QLatin1String("ContactDataRoute");
        // A subject id is stored only for a clean registration, and the draft mirrors whatever the
        // state holds.
        QCOMPARE(p.data.state().subjId, registered ? std::optional<QString>(QStringLiteral("S-900")) : std::nullopt);
        QCOMPARE(p.drafts.getCurrentDraft().draft->subjId, p.data.state().subjId);
        // The body: property chosen, so the property product; the birth date and sex asked here.
        const auto sent = p.server.requestsTo(kSubjEdit);
        QCOMPARE(sent.size(), 1);
        // The property product is sent whenever property insurance is present, even with health
        // insurance too.
        QCOMPARE(fromStd(sent[0].json().at("product").as_string()), QStringLiteral("AgrSberIpotek"));
        QCOMPARE(fromStd(sent[0].json().at("birthday").as_string()), QStringLiteral("01.02.1980"));
        QCOMPARE(fromStd(sent[0].json().at("sex").as_string()), QStringLiteral("м"));
        // The registration is sent without an Authorization header.
        QVERIFY(!sent[0].hasHeader("Authorization"));
    }

    void lifeAndHealthProduct() {
        Personal p(calculated(true, false));
        p.server.on("POST", kSubjEdit, TestBackend::json(QByteArray(kSubjectAnswer)));
        p.fill();
        waitForTask(p.page->proceed());
        // Health insurance alone selects the other product.
        QCOMPARE(fromStd(p.server.requestsTo(kSubjEdit)[0].json().at("product").as_string()), QStringLiteral("AgrSberNs"));
    }

    void editingReturns() {
        // The true flag opens the page as an editor of a draft. A clean answer then closes it once
        // instead of opening a route.
        Personal p(calculated(true, false), true);
        p.server.on("POST", kSubjEdit, TestBackend::json(QByteArray(kSubjectAnswer)));
        p.fill();
        waitForTask(p.page->proceed());
        QCOMPARE(p.closed, 1);
        QVERIFY(p.opened.isEmpty());
    }

    // Editing "insured" from the check step opens a second page over the step's own one, both on
    // the app-wide registration holder: an answer is shown once, by the page that asked.
    void editPageAnswerShownOnce_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("refused") << 500 << QByteArray(R"({"code":100,"message":"Паспорт недействителен"})");
        QTest::newRow("500 saying nothing") << 500 << QByteArray("{}");
    }
    void editPageAnswerShownOnce() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        Personal p(calculated(true, true));
        // The second page uses the same registration holder with empty callbacks, as the check
        // step's editor does.
        MortgagePersonalInfoPage edit(p.data, p.drafts, p.subjects, nullptr, true, {}, {}, p.clock);
        p.server.on("POST", kSubjEdit, TestBackend::json(answer, status));
        Personal::fill(edit);
        // Overlays left by earlier tests are cleared, so the count below starts from a known
        // value.
        OverlayService::instance().dismissAll();
        const int before = OverlayService::instance().snackBars()->rowCount();
        waitForTask(edit.proceed());
        QCOMPARE(p.server.requestsTo(kSubjEdit).size(), 1);
        QVERIFY(!edit.error().isEmpty());
        // Exactly one snack bar is added, although two pages listen to the same holder.
        QCOMPARE(OverlayService::instance().snackBars()->rowCount(), before + 1);
        // The step's own page below asked nothing and shows nothing.
        QCOMPARE(p.page->error(), QString());
    }

    void retryAfterFailure() {
        Personal p(calculated(true, false));
        p.server.on("POST", kSubjEdit, TestBackend::json(QByteArray("{}"), 500));
        p.fill();
        waitForTask(p.page->proceed());
        QVERIFY(!p.page->error().isEmpty());
        p.server.on("POST", kSubjEdit, TestBackend::json(QByteArray(kSubjectAnswer)));
        // The same page proceeds again after a failure; the new answer clears the old error.
        waitForTask(p.page->proceed());
        QVERIFY(p.page->error().isEmpty());
        QCOMPARE(p.opened, QList<QString>{QStringLiteral("ContactDataRoute")});
    }

    // ---- KID and rules ---------------------------------------------------------------------------

    void kidAddress_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("kid");
        QTest::addColumn<QString>("url");
        const QString host = QStringLiteral("https://lk.example.ru");
        // The KID name is appended under a fixed storage path on the given host.
        QTest::newRow("plain") << host << "kid_1.pdf" << "https://lk.example.ru/storage/kid/tmp/kid_1.pdf";
        // A trailing slash on the host is not doubled.
        QTest::newRow("host with slash") << host + "/" << "a.pdf" << "https://lk.example.ru/storage/kid/tmp/a.pdf";
        // The name is percent-encoded as UTF-8, with the blank as %20.
        QTest::newRow("blank and cyrillic") << host << "кид 1.pdf"
                                            << "https://lk.example.ru/storage/kid/tmp/%D0%BA%D0%B8%D0%B4%201.pdf";
        // A percent sign in the name is itself encoded, so an encoded slash is never decoded into
        // a path.
        QTest::newRow("percent") << host << "a%2F.pdf" << "https://lk.example.ru/storage/kid/tmp/a%252F.pdf";
        // A slash or backslash anywhere in the name, the "..pdf" name, a query, a fragment, an
        // empty name, a plain-http host or a host with no name all give an empty address.
        QTest::newRow("slash") << host << "../x/a.pdf" << "";
        QTest::newRow("only slash") << host << "x/a.pdf" << "";
        QTest::newRow("backslash") << host << "x\\a.pdf" << "";
        QTest::newRow("dots") << host << "..pdf" << "";
        QTest::newRow("query") << host << "a.pdf?x=1" << "";
        QTest::newRow("fragment") << host << "a.pdf#p2" << "";
        QTest::newRow("empty") << host << "" << "";
        QTest::newRow("http host") << "http://lk.example.ru" << "a.pdf" << "";
        QTest::newRow("no host") << "https://" << "a.pdf" << "";
    }
    void kidAddress() {
        QFETCH(QString, host);
        QFETCH(QString, kid);
        QFETCH(QString, url);
        QCOMPARE(KidUtils::documentUrl(host, kid), url);
    }

    void builtKidHostIsHttps() {
        // The one-argument form uses the app's own host, and the test only checks that it is https
        // and uses the same path.
        QVERIFY(KidUtils::documentUrl(QStringLiteral("a.pdf")).startsWith(QStringLiteral("https://")));
        QVERIFY(KidUtils::documentUrl(QStringLiteral("a.pdf")).endsWith(QStringLiteral("/storage/kid/tmp/a.pdf")));
    }

    void rulesCaption_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("caption");
        // The caption is the number after the underscore and the date before .pdf, joined by the
        // given word.
        QTest::newRow("underscore in the name") << "https://lk.example.ru/storage/rule_2-12.03.2024.pdf" << "2 от 12.03.2024";
        // Middle dash-separated pieces of the file name are dropped.
        QTest::newRow("three pieces") << "https://x.ru/docs/pravila_7-ipoteka-01.01.2025.pdf" << "7 от 01.01.2025";
        // An empty address gives an empty caption.
        QTest::newRow("missing document") << "" << "";
    }
    void rulesCaption() {
        QFETCH(QString, url);
        QFETCH(QString, caption);
        QCOMPARE(KidUtils::rulesCaption(url, QStringLiteral("от")), caption);
    }

    // ---- contacts --------------------------------------------------------------------------------

    void contactChecks_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("e-mail empty") << int(ContactDataPage::Email) << "" << "error_empty_field";
        QTest::newRow("e-mail") << int(ContactDataPage::Email) << "ivan@mail.ru" << "";
        // Blanks around the e-mail are accepted.
        QTest::newRow("e-mail with blanks") << int(ContactDataPage::Email) << "  ivan@mail.ru " << "";
        QTest::newRow("no e-mail") << int(ContactDataPage::Email) << "ivan@" << "invalid_email";
        QTest::newRow("phone empty") << int(ContactDataPage::Phone) << "" << "error_empty_field";
        QTest::newRow("phone") << int(ContactDataPage::Phone) << "9123456789" << "";
        // Six digits are too few for a phone number.
        QTest::newRow("phone short") << int(ContactDataPage::Phone) << "912345" << "invalid_phone_number";
    }
    void contactChecks() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, key);
        Contact c(calculated(true, false));
        c.page->setText(field, text);
        QCOMPARE(c.page->errorOf(field), key.isEmpty() ? QString() : translate(key));
    }

    void contactNextRoute_data() {
        QTest::addColumn<bool>("health");
        QTest::addColumn<bool>("property");
        QTest::addColumn<QString>("route");
        QTest::newRow("life and health") << true << false << "CheckDataRoute";
        // Property insurance decides the next route, whether or not health insurance is also
        // chosen.
        QTest::newRow("property") << false << true << "InsuranceObjectDataRoute";
        QTest::newRow("both") << true << true << "InsuranceObjectDataRoute";
    }
    void contactNextRoute() {
        QFETCH(bool, health);
        QFETCH(bool, property);
        QFETCH(QString, route);
        Contact c(calculated(health, property));
        // Each KID is shown only for the insurance the case has.
        QCOMPARE(c.page->showsHealthKid(), health);
        QCOMPARE(c.page->showsPropertyKid(), property);
        c.page->setText(ContactDataPage::Email, QStringLiteral("  ivan@mail.ru  "));
        c.page->setText(ContactDataPage::Phone, QStringLiteral("9123456789"));
        QVERIFY(c.page->further());
        QCOMPARE(c.opened, QList<QString>{route});
        // Stored and later sent without the blanks; the phone as shown.
        const ContactDataEntity expected{QStringLiteral("ivan@mail.ru"), QStringLiteral("+7 (912) 345-6789")};
        QCOMPARE(c.data.state().contactInfo, std::optional(expected));
        // The request data built for the property product also has the trimmed e-mail.
        QCOMPARE(c.data.getSubjEditData(AisMortgageProducts::property).email, QStringLiteral("ivan@mail.ru"));
        // further records the contact step as the draft's last page.
        QCOMPARE(c.drafts.getCurrentDraft().lastPage, std::optional(MortgageFormPages::contactData));
        QCOMPARE(c.drafts.getCurrentDraft().draft->contactInfo, std::optional(expected));
    }

    void contactInvalidStoresNothing() {
        MortgageCommonDataState s = calculated(true, false);
        s.contactInfo = ContactDataEntity{QStringLiteral("old@mail.ru"), QStringLiteral("+7 (900) 000-0000")};
        Contact c(s);
        // Stored contacts fill the fields when the page is built.
        QCOMPARE(c.page->textOf(ContactDataPage::Email), QStringLiteral("old@mail.ru"));
        QCOMPARE(c.page->textOf(ContactDataPage::Phone), QStringLiteral("+7 (900) 000-0000"));
        c.page->setText(ContactDataPage::Email, QStringLiteral("new@"));
        // further refuses, turns on error display, opens nothing and leaves the stored contact and
        // the draft's last page untouched.
        QVERIFY(!c.page->further());
        QVERIFY(c.page->showErrors());
        QVERIFY(c.opened.isEmpty());
        QCOMPARE(c.data.state().contactInfo->email, QStringLiteral("old@mail.ru"));
        QVERIFY(!c.drafts.getCurrentDraft().lastPage);
    }

    // The contact step's KID is the case's own: a life-and-health price gives its KID to the case,
    // which its draft stores; a draft resumed after another case was priced in the same run shows
    // the KID it stored, or none.
    void kidOfTheResumedCase_data() {
        QTest::addColumn<QString>("storedKid");
        QTest::newRow("its own") << "B-kid.pdf";
        QTest::newRow("none stored") << "";
    }
    void kidOfTheResumedCase() {
        QFETCH(QString, storedKid);
        m_app = std::make_unique<FlowApp>();
        QVERIFY(app().show());
        (void)app().router->push(MortgageFlowWrapperRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortageCalculatorRoute"), 20000);
        // Short pause so the calculator screen settles before the state is replaced.
        QTest::qWait(300);

        // Case A is priced in this run.
        const MortgageCommonDataState a = calculated(true, false);
        app().data->replaceState(a);
        // The price answer for bank 42 carries A's KID.
        app().server.on("POST", QStringLiteral("/api/v1/ais/NsByBankId/42/calc"),
                        TestBackend::json(QByteArray(R"({"data":{"sum":"100","online_draw_up":1,"kid":"A-kid.pdf"}})")));
        auto price = app().precalculation->fetchHealthInsurancePrecalculation(a.healthInsurance, 42, a.city->kladr,
                                                                             QStringLiteral("1 000"), {});
        awaitTask(price);
        // The priced KID is written into the case's health insurance.
        QCOMPARE(app().data->state().healthInsurance->kid, QStringLiteral("A-kid.pdf"));
        app().drafts->updateCurrentDraft(app().data->state(), MortgageFormPages::contactData);
        QCOMPARE(app().drafts->getCurrentDraft().draft->healthInsurance->kid, QStringLiteral("A-kid.pdf"));
        // Leaving the flow returns to the root before B is resumed.
        leaveMortgageFlow(app().flow());
        QTRY_COMPARE_WITH_TIMEOUT(app().topName(), QStringLiteral("RootRoute"), 20000);

        // Case B, stored at the contact step, is resumed from its card.
        MortgageCommonDataState b = calculated(true, false);
        b.loanAgreement->loanAmount = QStringLiteral("2 000 000");
        // B's draft stores the row's KID, which may be empty.
        b.healthInsurance->kid = storedKid;
        app().drafts->initialDraft();
        app().drafts->updateCurrentDraft(b, MortgageFormPages::contactData);
        (void)app().router->push(MortgageFlowWrapperRoute({.draftId = app().drafts->getCurrentDraft().id}));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("ContactDataRoute"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("kidWidget")), 20000);
        auto* page = app().item(QStringLiteral("ContactDataScreen"))->property("page").value<ContactDataPage*>();
        QVERIFY(page);
        // The page shows B's stored KID, never A's, even though A was priced in this run.
        QCOMPARE(page->healthKid(), storedKid);
        QCOMPARE(page->healthKidAvailable(), !storedKid.isEmpty());
        const QString note = app().item(QStringLiteral("kidWidget"))->property("text").toString();
        // The life-and-health KID link is in the note only when B stored a KID.
        QCOMPARE(note.contains(QStringLiteral("href=\"kid_ns\"")), !storedKid.isEmpty());
    }

    // ---- restart ---------------------------------------------------------------------------------

    void stepsSurviveRestart() {
        Personal p(calculated(true, true));
        p.server.on("POST", kSubjEdit, TestBackend::json(QByteArray(kSubjectAnswer)));
        p.fill();
        waitForTask(p.page->proceed());
        // The contact step runs on the same holders after a clean registration, with an e-mail
        // that starts with a blank.
        auto contact = std::make_unique<ContactDataPage>(p.data, p.drafts, [](PageRouteInfo) {}, DocumentLinks{});
        contact->setText(ContactDataPage::Email, QStringLiteral(" ivan@mail.ru"));
        contact->setText(ContactDataPage::Phone, QStringLiteral("9123456789"));
        QVERIFY(contact->further());
        const MortgageDraftState before = p.drafts.state();
        // A new draft holder from restarted must hold exactly the state from before.
        const auto next = p.restarted();
        MortgageDraftCubit& restarted = *next;
        QCOMPARE(restarted.state(), before);
        const auto& draft = *restarted.getCurrentDraft().draft;
        QCOMPARE(restarted.getCurrentDraft().lastPage, std::optional(MortgageFormPages::contactData));
        QCOMPARE(draft.subjId, std::optional<QString>(QStringLiteral("S-900")));
        QCOMPARE(draft.personalInfo, p.data.state().personalInfo);
        // The address entity keeps its kladr as a number after the restart.
        QCOMPARE(draft.personalInfo->registrationAddressEntity->kladr, 69000001000012345LL);
        QCOMPARE(draft.contactInfo->email, QStringLiteral("ivan@mail.ru"));
        QCOMPARE(draft.city, std::optional(CityEntity{QStringLiteral("Тверь"), QStringLiteral("6900000100000")}));

        // The step reopens with what was stored.
        MortgageCommonDataCubit reopened;
        // A fresh data holder seeded from the restored draft, as a resumed case would be.
        reopened.replaceState(draft);
        MortgagePersonalInfoPage again(reopened, restarted, p.subjects, nullptr, false, {}, {}, p.clock);
        QCOMPARE(again.textOf(Field::Series), QStringLiteral("4510"));
        // The stored gender comes back both chosen and confirmed.
        QVERIFY(again.male());
        QCOMPARE(again.genderValid(), std::optional<bool>(true));
        QVERIFY(again.errorOf(Field::RegistrationAddress).isEmpty());
    }

    // ---- on screen -------------------------------------------------------------------------------

    void personalScreen() {
        ScanDocumentEntity scan;
        scan.surname = QStringLiteral("Сидорова");
        scan.name = QStringLiteral("Анна");
        scan.birthday = QStringLiteral("03.04.1990");
        scan.series = QStringLiteral("4511");
        scan.number = QStringLiteral("654321");
        scan.issuedBy = QStringLiteral("УФМС");
        scan.ufmsCode = QStringLiteral("690-002");
        scan.dateOfIssue = QStringLiteral("05.05.2015");
        scan.sex = GenderType::female;
        m_app = std::make_unique<FlowApp>();
        // Queues the one recognition answer the scan will get.
        app().scans->answers << scan;
        // A real picture: the camera page shows it before it goes for recognition.
        QVERIFY(!useFakeCameraWithPhoto().isEmpty());
        QVERIFY(app().show());
        // Every registration in the first part fails with an empty 500.
        app().server.on("POST", kSubjEdit, TestBackend::json(QByteArray("{}"), 500));

        (void)app().router->push(MortgageFlowWrapperRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortageCalculatorRoute"), 20000);
        QTest::qWait(300);
        MortgageCommonDataState s = calculated(false, true);
        MortgagePersonalInfoEntity stored = mortgage_samples::personalInfo();
        stored.issuedBy = QStringLiteral("ОВД");
        stored.departmentCod = QStringLiteral("690-001");
        stored.dateOfIssue = QStringLiteral("10.10.2010");
        // The stored data fills the issuing authority, department code and date of issue, so every
        // required field starts filled.
        s.personalInfo = stored;
        app().data->replaceState(s);
        (void)app().flow()->push(MortgagePersonalInfoRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortgagePersonalInfoRoute"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("furtherButton")), 20000);
        QTest::qWait(400);
        QCOMPARE(app().textOf(QStringLiteral("lastNameField")), QStringLiteral("Иванов"));
        QVERIFY(app().item(QStringLiteral("birthDateField")));
        QVERIFY(app().item(QStringLiteral("genderSwitch")));
        // The actual-address field is not shown while different address is off.
        QVERIFY(!app().item(QStringLiteral("actualAddressField")));
        // The calculator below failed its lists on this back end: its banner is not this step's.
        FlowApp::clearOverlays();
        app().screenshot(QStringLiteral("mortgage_personal_info"));

        // The camera page over the fake camera; the recognised passport fills the fields.
        app().scanPassport();
        // Stops here if the scan helper already failed, so the waits below do not add timeouts.
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortgagePersonalInfoRoute"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(app().textOf(QStringLiteral("lastNameField")), QStringLiteral("Сидорова"), 20000);
        // The recognition service is called exactly once for one scan.
        QCOMPARE(app().scans->calls, 1);
        QCOMPARE(app().textOf(QStringLiteral("seriesField")), QStringLiteral("4511"));
        QCOMPARE(app().textOf(QStringLiteral("dateOfIssueField")), QStringLiteral("05.05.2015"));
        auto* page = app().item(QStringLiteral("MortgagePersonalInfoScreen"))->property("page").value<MortgagePersonalInfoPage*>();
        QVERIFY(page);
        // The scanned sex reaches the page behind the screen.
        QVERIFY(page->female());
        app().screenshot(QStringLiteral("mortgage_personal_info_scanned"));

        // The registration fails with a 500 saying nothing: the step stays with its banner.
        FlowApp::clearOverlays();
        QVERIFY(app().scrolledTo(QStringLiteral("personalInfoForm"), QStringLiteral("furtherButton")));
        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE_WITH_TIMEOUT(app().server.requestsTo(kSubjEdit).size(), 1, 20000);
        // Waits for the request to finish before reading the error.
        QTRY_VERIFY_WITH_TIMEOUT(!page->busy(), 20000);
        QVERIFY(!page->error().isEmpty());
        // True only for an error banner whose title is the page's own error.
        auto bannerShown = [&] {
            for (QObject* o : OverlayService::instance().snackBars()->items())
                if (auto* b = qobject_cast<TopSnackBarEntry*>(o); b && b->title() == page->error() && b->kind() == QLatin1String("error"))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(bannerShown(), 20000);
        QCOMPARE(app().flowTop(), QStringLiteral("MortgagePersonalInfoRoute"));
        QVERIFY(app().item(QStringLiteral("furtherButton")));
        // The failed step keeps the draft at this page and stores no subject id.
        QCOMPARE(app().drafts->getCurrentDraft().lastPage, std::optional(MortgageFormPages::personalInfo));
        QVERIFY(!app().data->state().subjId);
        // Pause before the picture is taken.
        QTest::qWait(600);
        app().screenshot(QStringLiteral("mortgage_personal_info_refused"));

        // A clean answer goes on to the contacts.
        app().server.on("POST", kSubjEdit, TestBackend::json(QByteArray(kSubjectAnswer)));
        QVERIFY(app().scrolledTo(QStringLiteral("personalInfoForm"), QStringLiteral("furtherButton")));
        app().tap(QStringLiteral("furtherButton"));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("ContactDataRoute"), 20000);
        QCOMPARE(app().data->state().subjId, std::optional<QString>(QStringLiteral("S-900")));
    }

    void contactScreen() {
        m_app = std::make_unique<FlowApp>();
        QVERIFY(app().show());
        (void)app().router->push(MortgageFlowWrapperRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortageCalculatorRoute"), 20000);
        QTest::qWait(300);
        // Health insurance only, so just the life-and-health KID is expected in the note.
        app().data->replaceState(calculated(true, false));
        (void)app().flow()->push(ContactDataRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("ContactDataRoute"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("furtherButton")), 20000);
        QTest::qWait(400);
        const QString note = app().item(QStringLiteral("kidWidget"))->property("text").toString();
        QVERIFY(note.contains(key("mortgage_insurance_rule.kid_ns")));
        QVERIFY(!note.contains(key("mortgage_insurance_rule.kid_ipoter")));
        FlowApp::clearOverlays();
        app().screenshot(QStringLiteral("mortgage_contact_data"));

        // Invalid fields keep the step.
        app().tap(QStringLiteral("furtherButton"));
        QTest::qWait(300);
        QCOMPARE(app().flowTop(), QStringLiteral("ContactDataRoute"));
        // The trailing blank is stored without it, as the last check shows.
        QVERIFY(app().type(QStringLiteral("emailField"), QStringLiteral("ivan@mail.ru ")));
        QVERIFY(app().type(QStringLiteral("phoneField"), QStringLiteral("9123456789")));
        // The phone field formats the ten typed digits as they are typed.
        QCOMPARE(app().textOf(QStringLiteral("phoneField")), QStringLiteral("+7 (912) 345-6789"));
        app().screenshot(QStringLiteral("mortgage_contact_data_filled"));
        app().tap(QStringLiteral("furtherButton"));
        // Health insurance alone leads to the check step.
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("CheckDataRoute"), 20000);
        QCOMPARE(app().data->state().contactInfo->email, QStringLiteral("ivan@mail.ru"));
    }

    // The note's links are links for a screen reader: each is found by its words and its press
    // opens its document (the rules and the property KID from the insurer's list, the
    // life-and-health KID from the customer-cabinet site).
    void contactLinksForAScreenReader() {
        m_app = std::make_unique<FlowApp>();
        const QString rules = QStringLiteral("https://docs.example/rules_Rules-2024-mortgage.pdf");
        const QString propertyKid = QStringLiteral("https://docs.example/kid-property.pdf");
        // A documents holder built on a fixed document list gives the rules link and the property
        // KID their addresses.
        auto documents = std::make_shared<DataGlobalCubit>(
            std::make_shared<FixedDocuments>(QList<DocumentEntity>{document(QStringLiteral("mortgage_insurance_combination_rule"), rules),
                                                                   document(QStringLiteral("key_information_document"), propertyKid)}),
            app().storage, app().talker);
        waitForTask(documents->loadDocuments(QStringLiteral("ru")));
        // Registered before the app is shown so the contact page finds these documents.
        locator().registerSingleton<DataGlobalCubit>(documents);
        QVERIFY(app().show());
        (void)app().router->push(MortgageFlowWrapperRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortageCalculatorRoute"), 20000);
        MortgageCommonDataState s = calculated(true, true);
        // The KID name that the life-and-health link turns into an address.
        s.healthInsurance->kid = QStringLiteral("NS-kid.pdf");
        app().data->replaceState(s);
        (void)app().flow()->push(ContactDataRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("ContactDataRoute"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("kidWidget")), 20000);
        FlowApp::clearOverlays();
        auto* page = app().item(QStringLiteral("ContactDataScreen"))->property("page").value<ContactDataPage*>();
        QVERIFY(page);
        QVERIFY(!page->rulesCaption().isEmpty());

        // Each pair holds the name a screen reader finds and the address its press must launch.
        // The rules link is named by the link text, a blank and the caption.
        const QList<std::pair<QString, QString>> links{
            {key("mortgage_insurance_rule.link") + QLatin1Char(' ') + page->rulesCaption(), rules},
            {key("mortgage_insurance_rule.kid_ns"), KidUtils::documentUrl(QStringLiteral("NS-kid.pdf"))},
            {key("mortgage_insurance_rule.kid_ipoter"), propertyKid}};
        QVERIFY(!links[1].second.isEmpty());
        for (const auto& [name, address] : links) {
            // Searches for a Link role with that name. On failure the message lists everything the
            // screen reader sees.
            QVERIFY2(assistive::find(app().quick(), name, QAccessible::Link),
                     qPrintable(name + QStringLiteral(" in ") + assistive::describe(app().quick()).join(QStringLiteral("; "))));
            const qsizetype before = app().launcher->launched.size();
            QVERIFY2(assistive::press(app().quick(), name), qPrintable(name));
            // Each press launches exactly one more address.
            QTRY_COMPARE_WITH_TIMEOUT(app().launcher->launched.size(), before + 1, 20000);
            QCOMPARE(app().launcher->launched.last(), address);
        }
        // The note is read as text without its markup.
        QVERIFY(assistive::reads(app().quick(), UiKit::plainText(app().item(QStringLiteral("kidWidget"))->property("text").toString())));
        // Pressing the links never leaves the contact step.
        QCOMPARE(app().flowTop(), QStringLiteral("ContactDataRoute"));
    }
};

// A full application because these tests show screens.
QTEST_MAIN(TestMortgagePersonal)
#include "tst_mortgage_personal.moc"
