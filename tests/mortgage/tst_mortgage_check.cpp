// The check of data and payment: which lines the check list shows and where they lead, the footer
// by the calculation state, the total, the calculation (life and health before property; a failure
// offers "calculate again"; a refusal leaves for the results page), what paying sends and where it
// leads (the e-mail code screen, the payment page, or an error for a missing or non-https page),
// the e-mail code screen, and the whole payment offscreen on the loopback back end with a scripted
// payment page. Every screen test fails on any QML warning and leaves its picture in the build folder.

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/presentation/widgets/app_web_view_page.h"
#include "features/mortgage/mortgage_calculator/presentation/calculator_page.h"
#include "features/mortgage/presentation/check_data/check_data_page.h"
#include "features/mortgage/presentation/check_data/mortgage_payment_page.h"
#include "features/mortgage/presentation/email_validation/mortgage_email_validation_page.h"
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "tests/mortgage/mortgage_flow_app.h"
#include "tests/mortgage/mortgage_holders.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/wait_for_task.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/data_from_api/domain/document_links.h"

#include <QtTest>

using namespace mortgage_flow;

namespace {
// The calc paths carry the same product strings that the confirm bodies send as "product":
// AgrSberNs for life and health and AgrSberIpotek for property, as payDecision and
// payEverythingOnScreen assert.
const QString kHealthCalc = QStringLiteral("/api/v1/ais/AgrSberNs/agrCalc");
const QString kPropertyCalc = QStringLiteral("/api/v1/ais/AgrSberIpotek/agrCalc");
// One confirm path serves both products; the body's "product" field tells them apart, and
// requestsTo(kConfirm) counts the confirms of both.
const QString kConfirm = QStringLiteral("/api/v1/ais/agrConfirm");
// An https link with a host, which MortgagePaymentPage::opens accepts; pageAnswer() returns it by
// default and the tests compare opened pages against it.
const char* const kPayPage = "https://pay.example.test/p/1";

// arg() with three strings fills %1 with the sum, %2 with the contract and %3 with the online
// flag. For example, calcAnswer("1000,10", "NS-1") gives PremiumSumRur "1000,10", ContractId
// "NS-1" and OnlineDrawUp "1"; refusalLeavesForTheResults passes "0" with an empty sum and
// contract.
QByteArray calcAnswer(const QString& sum, const QString& contract, const QString& online = QStringLiteral("1")) {
    return QStringLiteral(R"({"data":{"Answer":{"Calc":{"PremiumSumRur":"%1","OnlineDrawUp":"%3"},"Contract":{"ContractId":"%2"}}}})")
        .arg(sum, contract, online)
        .toUtf8();
}
// The confirm answer that leads to a payment page; payDecision and codeScreenAnswer pass an http
// link here to get the error outcome.
QByteArray pageAnswer(const QString& url = QString::fromLatin1(kPayPage)) {
    return QStringLiteral(R"({"data":{"Answer":{"URLPayment":"%1"}}})").arg(url).toUtf8();
}
// The confirm answer that sends the customer to the e-mail code screen instead of a payment page.
const QByteArray kCodeAnswer = R"({"email_validation":true})";

// The full sample with the unwanted parts reset. For example, caseOf(false, true) keeps the
// property and the personal data and drops life and health.
MortgageCommonDataState caseOf(bool health, bool property, bool personal = true) {
    MortgageCommonDataState s = mortgage_samples::fullState();
    if (!health) s.healthInsurance.reset();
    if (!property) s.propertyInsurance.reset();
    if (!personal) s.personalInfo.reset();
    return s;
}

// A finished snapshot that holds data, used to build calculation states by hand without the back
// end.
CalculationCubitState::Snapshot price(const QString& sum, const QString& contract = QStringLiteral("C")) {
    return CalculationCubitState::Snapshot::withData(ConnectionState::done, CalculationResultEntity{sum, contract, true});
}

// The overlay's snack-bar model can hold other entries; only top banners are collected, in model
// order.
QList<TopSnackBarEntry*> banners() {
    QList<TopSnackBarEntry*> out;
    for (QObject* o : OverlayService::instance().snackBars()->items())
        if (auto* b = qobject_cast<TopSnackBarEntry*>(o)) out << b;
    return out;
}
// Counts exact title matches, so a test can check for a specific banner while other banners are
// present.
int bannersTitled(const QString& title) {
    int n = 0;
    for (auto* b : banners()) n += b->title() == title ? 1 : 0;
    return n;
}
// A tap dismisses each banner, and the retrying compare waits until the model is empty. Tests call
// this between steps so that later banner counts start from zero.
void clearBanners() {
    for (auto* b : banners()) b->tap();
    QTRY_COMPARE(OverlayService::instance().snackBars()->rowCount(), 0);
}

// The check step's holders on the loopback back end, without QML; what the page opens is recorded.
struct Check : MortgageHolders {
    // Base members are initialised before this one, so link.dio already exists when the repository
    // is built on it.
    CalculationCubit calculation{std::make_shared<MortgageNetworkRepository>(*link.dio)};
    // Route names in the order nav.push received them; lines() compares this list with the
    // tappable targets.
    QStringList pushed;
    QStringList replaced;
    // Set only when a replace carries contact-info args; it keeps their forcedNoOnlineDrawup
    // value.
    std::optional<bool> forced;
    // The confirm bodies handed to the code screen, one per ask().
    QList<std::shared_ptr<const AgrConfirmDto>> asked;
    // A null QVariant stands for the code screen being closed without a code.
    QVariant codeAnswer; // what the code screen closes with
    // The payment links the page opened. Each has a matching entry in onPaid at the same index.
    QList<QUrl> pages;
    // Kept and not called: calling one stands for that payment page reporting success.
    QList<std::function<void()>> onPaid;
    // Counts nav.finish calls; it becomes 1 once the last contract is paid.
    int finished = 0;
    std::unique_ptr<CheckDataPage> page;

    // The case is stored as the current draft at the contact step before the page opens, so paid
    // contracts recorded later attach to that draft.
    explicit Check(const MortgageCommonDataState& state) : MortgageHolders(state) {
        drafts.updateCurrentDraft(state, MortgageFormPages::contactData);
        open(drafts);
    }
    // The step (again), on the current draft of those drafts.
    void open(MortgageDraftCubit& on) {
        // The old page is destroyed before a new one is built on the same holders and calculation.
        page.reset();
        CheckDataPage::Navigation nav;
        nav.push = [this](PageRouteInfo r) { pushed << r.routeName(); };
        // No screen is shown; ask() records the request and answers with codeAnswer straight away.
        nav.askCode = [this](PageRouteInfo r) { return ask(this, std::move(r)); };
        // Only records the link and its callback; nothing is paid until a test calls the callback.
        nav.openPayment = [this](QUrl url, std::function<void()> paid) {
            pages << url;
            onPaid << std::move(paid);
        };
        // Records the route name and, when the route carries contact-info args, the forced flag
        // they carry.
        nav.replace = [this](PageRouteInfo r) {
            replaced << r.routeName();
            if (auto* a = r.args<MortageCalculatorContactInfoRouteArgs>()) forced = a->forcedNoOnlineDrawup;
        };
        nav.finish = [this] { ++finished; };
        // Empty document links; none of these tests open a document.
        page = std::make_unique<CheckDataPage>(data, calculation, on, std::move(nav), DocumentLinks{});
    }
    // Records the confirm body the page passed, if the route carries e-mail validation args, then
    // returns whatever codeAnswer holds at that moment.
    static QCoro::Task<QVariant> ask(Check* self, PageRouteInfo route) {
        if (auto* a = route.args<MortgageEmailValidationRouteArgs>()) self->asked << a->agrConfirmDto.get();
        co_return self->codeAnswer;
    }
    // Each calculation gives new contract ids: NS-1 and IP-1 first, then NS-2 and IP-2.
    void calculated(bool health, bool property) {
        // runs counts calls, so the first call gives NS-1 and IP-1 and the second gives NS-2 and
        // IP-2. Handlers are set only for the products asked for, so calculated(false, true) sends
        // a property request only.
        ++runs;
        const QString n = QString::number(runs);
        // 1000,10 plus 2000,25 is 3000,35, which the tests expect to see as "3 000, 35 ".
        if (health) server.on("POST", kHealthCalc, TestBackend::json(calcAnswer(QStringLiteral("1000,10"), QStringLiteral("NS-") + n)));
        if (property) server.on("POST", kPropertyCalc, TestBackend::json(calcAnswer(QStringLiteral("2000,25"), QStringLiteral("IP-") + n)));
        waitForTask(page->runCalculation());
    }
    // Declared after calculated(); class scope still lets that method use it.
    int runs = 0;
    // Confirms that contract and lets its payment page report success.
    void payOnPage(AisMortgageProducts product) {
        // Every confirm now answers with kPayPage, so exactly one new page must open before its
        // callback stands for success.
        server.on("POST", kConfirm, TestBackend::json(pageAnswer()));
        const qsizetype before = onPaid.size();
        waitForTask(page->runPayment(product));
        QCOMPARE(onPaid.size(), before + 1);
        onPaid.last()();
    }
    // The i-th confirm body in the order it was sent, as a JSON object.
    json::object confirmSent(int i) const { return server.requestsTo(kConfirm).at(i).json().as_object(); }
};
} // namespace

// The on-screen tests build a FlowApp through openCheck; the tests without a screen use Check or
// the rule functions directly.
class TestMortgageCheck : public QObject {
    Q_OBJECT
    std::unique_ptr<FlowApp> m_app;
    // Valid only after openCheck has created the app; cleanup resets it.
    FlowApp& app() { return *m_app; }
    // Translations in the locale set by initTestCase, so expected texts follow the same keys as
    // the screens.
    static QString t(const char* k) { return translate(QString::fromLatin1(k)); }

    // Null unless the flow's top page is the web view page. Tests poll it to see a payment page
    // open and, after a success or failure url, close.
    AppWebViewController* paymentPage() const {
        StackRouter* flow = m_app->flow();
        if (!flow || !flow->topPage() || flow->topPage()->component() != AppWebViewPage::url()) return nullptr;
        return flow->topPage()->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
    }
    // Opens the check step inside the flow on that case, with the draft stored at the contact step.
    void openCheck(const MortgageCommonDataState& s) {
        // A new app for each on-screen test; cleanup destroys it.
        m_app = std::make_unique<FlowApp>();
        QVERIFY(app().show());
        (void)app().router->push(MortgageFlowWrapperRoute());
        // The wrapper opens on the calculator; the case is replaced only after that page is up.
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortageCalculatorRoute"), 20000);
        QTest::qWait(300);
        // Replacing the data and storing the draft at contactData after the calculator has opened
        // lets the check step open on this case, with the draft's last page at the contact step.
        app().data->replaceState(s);
        app().drafts->updateCurrentDraft(s, MortgageFormPages::contactData);
        (void)app().flow()->push(CheckDataRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("CheckDataRoute"), 20000);
        // The calculate button means the footer is in its Calculate state, with nothing priced
        // yet.
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("calculateButton")), 20000);
        QTest::qWait(300);
    }
    // The open payment page reports success; back once it has closed.
    void paymentSucceeds() {
        // The fake page first loads kPayPage and then goes to the success url. Once attached it
        // drives the payment page, and the test waits until that page has left the top.
        QTRY_VERIFY_WITH_TIMEOUT(paymentPage(), 20000);
        FakeWebPageBackend shop;
        shop.script = {QUrl(QString::fromLatin1(kPayPage)), QUrl(QStringLiteral("https://pay.example.test/successful-payment"))};
        paymentPage()->attach(&shop);
        QTRY_VERIFY_WITH_TIMEOUT(!paymentPage(), 20000);
    }
    QString textOfItem(const QString& name) const {
        QQuickItem* i = m_app->item(name);
        // A missing item gives an empty string, so comparisons fail rather than dereference null.
        return i ? i->property("text").toString() : QString();
    }
    void tapInForm(const QString& name) {
        QTRY_VERIFY_WITH_TIMEOUT(app().item(name), 20000);
        QTest::qWait(200);
        // The form is scrolled to the item first, since an item outside the visible part might not
        // receive the tap.
        QVERIFY(app().scrolledTo(QStringLiteral("checkDataForm"), name));
        app().tap(name);
    }

private slots:
    // Russian locale: t() and the formatted totals below follow it.
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    // Every test starts collecting QML warnings; cleanup fails the test if any were seen.
    void init() { screen_test::failOnWarnings(); }
    void cleanup() {
        // The app goes first so warnings raised while it is destroyed are caught. Banners are then
        // cleared so the next test counts from zero, and deferred deletions are flushed before the
        // check.
        m_app.reset();
        clearBanners();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VERIFY_NO_QML_WARNINGS();
    }

    // ---- the check list ------------------------------------------------------------------------

    void lines_data() {
        // titles and targets are parallel lists; an empty target marks a line without a route,
        // which is shown but cannot be tapped.
        QTest::addColumn<bool>("health");
        QTest::addColumn<bool>("property");
        QTest::addColumn<bool>("personal");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("targets");
        // Property only: insured_data is absent and property_address present, five lines in all.
        QTest::newRow("property") << false << true << true
                                  << QStringList{"insured", "loan_data", "insurance_object", "property_address", "policy_term"}
                                  << QStringList{"MortgagePersonalInfoRoute", "MortageCalculatorRoute", "", "InsuranceObjectDataRoute", "RegistrationDataRoute"};
        // Life and health only: insured_data replaces property_address; it leads back to the
        // calculator like loan_data.
        QTest::newRow("health") << true << false << true
                                << QStringList{"insured", "loan_data", "insurance_object", "insured_data", "policy_term"}
                                << QStringList{"MortgagePersonalInfoRoute", "MortageCalculatorRoute", "", "MortageCalculatorRoute", "RegistrationDataRoute"};
        // Both products: six lines, which payEverythingOnScreen also sees as checkLine1 to
        // checkLine6.
        QTest::newRow("both") << true << true << true
                              << QStringList{"insured", "loan_data", "insurance_object", "insured_data", "property_address", "policy_term"}
                              << QStringList{"MortgagePersonalInfoRoute", "MortageCalculatorRoute", "", "MortageCalculatorRoute", "InsuranceObjectDataRoute", "RegistrationDataRoute"};
        // Without personal data the insured line is gone and the list starts at loan_data.
        QTest::newRow("no personal data") << true << false << false
                                          << QStringList{"loan_data", "insurance_object", "insured_data", "policy_term"}
                                          << QStringList{"MortageCalculatorRoute", "", "MortageCalculatorRoute", "RegistrationDataRoute"};
        // Neither insurance: the property line stays (its address empty).
        QTest::newRow("nothing insured") << false << false << false
                                         << QStringList{"loan_data", "insurance_object", "insured_data", "property_address", "policy_term"}
                                         << QStringList{"MortageCalculatorRoute", "", "MortageCalculatorRoute", "InsuranceObjectDataRoute", "RegistrationDataRoute"};
    }
    // Checks the rules' lines first and then the page built from the same case, so both must
    // agree.
    void lines() {
        QFETCH(bool, health);
        QFETCH(bool, property);
        QFETCH(bool, personal);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, targets);
        const MortgageCommonDataState s = caseOf(health, property, personal);
        const QList<CheckDataEntity> lines = CheckDataRules::lines(s);
        QStringList gotTitles, gotTargets;
        for (const auto& l : lines) {
            gotTitles << l.title;
            // A line without a target records an empty name, matching the empty entries in the
            // targets column.
            gotTargets << (l.target ? l.target->routeName() : QString());
            // Every line is enabled in every row, including those without a target.
            QVERIFY(l.enabled);
            // Edits return here.
            if (auto* a = l.target ? l.target->args<InsuranceObjectDataRouteArgs>() : nullptr) QVERIFY(a->isDraft);
            if (auto* a = l.target ? l.target->args<RegistrationDataRouteArgs>() : nullptr) QVERIFY(a->isDraft);
            if (auto* a = l.target ? l.target->args<MortgagePersonalInfoRouteArgs>() : nullptr) QVERIFY(a->isDraft);
        }
        QCOMPARE(gotTitles, titles);
        QCOMPARE(gotTargets, targets);
        const auto descriptionOf = [&](const QString& title) {
            for (const auto& l : lines)
                if (l.title == title) return l.description;
            return QStringLiteral("<none>");
        };
        QCOMPARE(descriptionOf(QStringLiteral("loan_data")), s.bankInfo());
        QCOMPARE(descriptionOf(QStringLiteral("insurance_object")), s.mortgageTypeCaption());
        QCOMPARE(descriptionOf(QStringLiteral("policy_term")), s.registrationDate());
        if (personal) QCOMPARE(descriptionOf(QStringLiteral("insured")), s.personInfo());
        // With property the address is the sample's; in the "nothing insured" row the line stays
        // with an empty description.
        if (titles.contains(QStringLiteral("property_address")))
            QCOMPARE(descriptionOf(QStringLiteral("property_address")),
                     property ? QStringLiteral("г Тверь, ул Советская, д 1") : QString());

        // The page's rows: numbered from 1, the last without a connector; a tap opens the target.
        Check check(s);
        // The page's own model must give as many rows as the rules gave lines.
        auto* model = check.page->lines();
        QCOMPARE(model->rowCount(), titles.size());
        for (int i = 0; i < model->rowCount(); ++i) {
            // Each row is read through the "modelData" role as a CheckDataLine.
            const auto row = model->data(model->index(i), model->roleNames().key("modelData")).value<CheckDataLine>();
            QCOMPARE(row.number, i + 1);
            // Only the last row has no connector: with five titles, rows 1 to 4 have one and row 5
            // does not.
            QCOMPARE(row.hasLine, i + 1 < titles.size());
            QCOMPARE(row.tappable, !targets[i].isEmpty());
            // Every row is tapped, untappable ones included; only rows with a target push a route.
            check.page->tapLine(i);
        }
        // Tapping all rows must push exactly the non-empty targets, in row order.
        QStringList expectedPushed = targets;
        expectedPushed.removeAll(QString());
        QCOMPARE(check.pushed, expectedPushed);
    }

    // ---- footer and total ----------------------------------------------------------------------

    void footer_data() {
        using S = CalculationCubitState::Snapshot;
        // Each state holds two snapshots. The rows give the precedence: any running snapshot means
        // Waiting, any priced snapshot means Ready even beside a failure, failures alone mean
        // CalculateAgain, and nothing touched means Calculate.
        QTest::addColumn<CalculationCubitState>("state");
        QTest::addColumn<int>("footer");
        const ErrorModel error{QStringLiteral("down")};
        QTest::newRow("untouched") << CalculationCubitState{} << int(CheckDataPage::Calculate);
        QTest::newRow("running") << CalculationCubitState{S::waiting(), S{}} << int(CheckDataPage::Waiting);
        // A failure next to a running calculation still shows the spinner, not "calculate again".
        QTest::newRow("one done, one running") << CalculationCubitState{S::withError(ConnectionState::done, error), S::waiting()}
                                               << int(CheckDataPage::Waiting);
        QTest::newRow("failed") << CalculationCubitState{S::withError(ConnectionState::done, error), S{}}
                                << int(CheckDataPage::CalculateAgain);
        QTest::newRow("both failed") << CalculationCubitState{S::withError(ConnectionState::done, error), S::withError(ConnectionState::done, error)}
                                     << int(CheckDataPage::CalculateAgain);
        QTest::newRow("priced") << CalculationCubitState{S{}, price("1")} << int(CheckDataPage::Ready);
        // One price is enough for Ready; the failed product simply has no price.
        QTest::newRow("one priced, one failed") << CalculationCubitState{S::withError(ConnectionState::done, error), price("1")}
                                                << int(CheckDataPage::Ready);
    }
    void footer() {
        QFETCH(CalculationCubitState, state);
        QFETCH(int, footer);
        const auto f = CheckDataRules::footer(state);
        // Maps the rules' enum onto the page's values so that the rows can be written with the
        // page's names; any other value falls to Ready.
        const int got = f == CheckDataRules::Footer::calculate ? CheckDataPage::Calculate
                      : f == CheckDataRules::Footer::waiting   ? CheckDataPage::Waiting
                      : f == CheckDataRules::Footer::calculateAgain ? CheckDataPage::CalculateAgain
                                                                : CheckDataPage::Ready;
        QCOMPARE(got, footer);
    }

    // Sums may use a point or a comma, group blanks or no-break blanks. They are added in kopecks
    // and shown with blanks between thousand groups, a comma, two kopeck digits and a trailing
    // blank. For example, 1000.10 + 2000.25 = 300035 kopecks, shown as "3 000, 35 ".
    void total_data() {
        QTest::addColumn<QString>("health");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("shown");
        QTest::newRow("property 12345.5") << "" << "12345.5" << "12 345, 50 ";
        QTest::newRow("property 1500") << "" << "1500" << "1 500, 00 ";
        QTest::newRow("health only") << "999.99" << "" << "999, 99 ";
        QTest::newRow("both") << "1000.10" << "2000.25" << "3 000, 35 ";
        QTest::newRow("both whole") << "1000" << "2000" << "3 000, 00 ";
        QTest::newRow("a million") << "" << "1234567.8" << "1 234 567, 80 ";
        QTest::newRow("group blanks") << "1 000.10" << "2 000.25" << "3 000, 35 ";
        QTest::newRow("group blanks alone") << "" << "12 345.5" << "12 345, 50 ";
        // U+00A0 and U+202F as group separators with comma decimals still add up to the same 3
        // 000, 35.
        QTest::newRow("comma and no-break blanks") << "1\u00A0000,10" << "2\u202F000,25" << "3 000, 35 ";
    }
    void total() {
        QFETCH(QString, health);
        QFETCH(QString, property);
        QFETCH(QString, shown);
        CalculationCubitState s;
        // An empty column leaves that snapshot untouched, so that product has no price at all.
        if (!health.isEmpty()) s.healthMortgagePrice = price(health);
        if (!property.isEmpty()) s.propertyMortgagePrice = price(property);
        QCOMPARE(CheckDataRules::formatPrice(CheckDataRules::totalAmount(s)), shown);
    }

    // A sum is read strictly; what cannot be read is no amount at all.
    void kopecks_data() {
        QTest::addColumn<QString>("sum");
        QTest::addColumn<qint64>("kopecks"); // -1: cannot be read
        QTest::newRow("whole") << "1500" << qint64(150000);
        QTest::newRow("point, one decimal") << "12345.5" << qint64(1234550);
        QTest::newRow("comma, two decimals") << "1000,10" << qint64(100010);
        QTest::newRow("group blanks") << "1 234 567.80" << qint64(123456780);
        QTest::newRow("no-break blanks") << "1\u00A0234\u202F567" << qint64(123456700);
        QTest::newRow("outer blanks") << " 99.99 " << qint64(9999);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("words") << "abc" << qint64(-1);
        QTest::newRow("two separators") << "1.2.3" << qint64(-1);
        // Three digits after the comma are refused rather than read as a thousands group.
        QTest::newRow("three decimals") << "12,345" << qint64(-1);
        // A group of two digits after a blank does not form a valid group.
        QTest::newRow("broken groups") << "1 00" << qint64(-1);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("trailing text") << "100 руб." << qint64(-1);
        QTest::newRow("separator alone") << "100." << qint64(-1);
    }
    void kopecks() {
        QFETCH(QString, sum);
        QFETCH(qint64, kopecks);
        // -1 in the table becomes nullopt, the only other result kopecks() can give.
        QCOMPARE(CheckDataRules::kopecks(sum), kopecks < 0 ? std::nullopt : std::optional<qint64>(kopecks));
    }

    // A calculated sum that cannot be read is an error where the total stands, never a 0 in it.
    void unreadableSumIsAnError_data() {
        QTest::addColumn<QString>("health");
        QTest::addColumn<QString>("property");
        QTest::newRow("life and health unreadable") << "12,345" << "2000.25";
        QTest::newRow("property empty") << "1000.10" << "";
        QTest::newRow("property alone unreadable") << "" << "abc";
    }
    void unreadableSumIsAnError() {
        QFETCH(QString, health);
        QFETCH(QString, property);
        const bool withHealth = !health.isEmpty();
        CalculationCubitState s;
        if (withHealth) s.healthMortgagePrice = price(health);
        // Property is always set, even with an empty sum, so the "property empty" row prices an
        // empty string.
        s.propertyMortgagePrice = price(property);
        // An unreadable part empties the whole total rather than counting as zero.
        QCOMPARE(CheckDataRules::totalAmount(s), QString());
        // The same from the back office's answers.
        Check check(caseOf(withHealth, true));
        check.server.on("POST", kHealthCalc, TestBackend::json(calcAnswer(health, QStringLiteral("NS-1"))));
        check.server.on("POST", kPropertyCalc, TestBackend::json(calcAnswer(property, QStringLiteral("IP-1"))));
        waitForTask(check.page->runCalculation());
        // The footer is still Ready, because both snapshots hold data. Only the total is replaced
        // by the translated error.
        QCOMPARE(check.page->footer(), CheckDataPage::Ready);
        QCOMPARE(check.page->total(), QString());
        QCOMPARE(check.page->totalError(), t("mortgage_total_unreadable"));
    }

    // ---- calculation ---------------------------------------------------------------------------

    void calculatesHealthBeforeProperty() {
        // Before any calculation the footer offers Calculate.
        Check check(caseOf(true, true));
        QCOMPARE(check.page->footer(), CheckDataPage::Calculate);
        check.calculated(true, true);
        // Both requests went out, in a fixed order: life and health first, then property.
        QCOMPARE(check.server.count(), 2);
        QCOMPARE(check.server.requests()[0].path, kHealthCalc);
        QCOMPARE(check.server.requests()[1].path, kPropertyCalc);
        QCOMPARE(check.page->footer(), CheckDataPage::Ready);
        QVERIFY(check.page->hasHealthPrice());
        QVERIFY(check.page->hasPropertyPrice());
        // The sums from calculated() are 1000,10 and 2000,25, so the total reads "3 000, 35 ".
        QCOMPARE(check.page->total(), QStringLiteral("3 000, 35 "));
        QVERIFY(banners().isEmpty());
        // Ready: the button is gone and a second run sends nothing.
        waitForTask(check.page->runCalculation());
        // Still two requests: the second run sent nothing.
        QCOMPARE(check.server.count(), 2);
    }

    void failedCalculationOffersAgain() {
        Check check(caseOf(false, true));
        // A 500 with a message makes the only product fail.
        check.server.on("POST", kPropertyCalc, TestBackend::json(QByteArray(R"({"message":"Сервис недоступен"})"), 500));
        waitForTask(check.page->runCalculation());
        // A failure keeps the step open with one banner and "calculate again"; unlike a refusal it
        // replaces no route.
        QCOMPARE(check.page->footer(), CheckDataPage::CalculateAgain);
        QCOMPARE(banners().size(), 1);
        QVERIFY(check.replaced.isEmpty());
        clearBanners();
        // The second attempt sends a new property request and succeeds, so two property requests
        // are recorded and no banner remains.
        check.server.on("POST", kPropertyCalc, TestBackend::json(calcAnswer(QStringLiteral("2000,25"), QStringLiteral("IP-1"))));
        waitForTask(check.page->runCalculation());
        QCOMPARE(check.page->footer(), CheckDataPage::Ready);
        QCOMPARE(check.server.requestsTo(kPropertyCalc).size(), 2);
        QVERIFY(banners().isEmpty());
    }

    void refusalLeavesForTheResults() {
        Check check(caseOf(true, true));
        // OnlineDrawUp "0" with an empty sum and contract is a refusal, not an unreadable price.
        check.server.on("POST", kHealthCalc, TestBackend::json(calcAnswer(QString(), QString(), QStringLiteral("0"))));
        check.server.on("POST", kPropertyCalc, TestBackend::json(calcAnswer(QString(), QString(), QStringLiteral("0"))));
        waitForTask(check.page->runCalculation());
        // Both products refused, yet only one forbidden-region banner shows.
        QCOMPARE(bannersTitled(t("forbidden_region_error")), 1);
        QCOMPARE(banners().size(), 1);
        // The step is replaced by the contact info page with forcedNoOnlineDrawup set, and the
        // calculation is cleared back to its default state.
        QCOMPARE(check.replaced, QStringList{QStringLiteral("MortageCalculatorContactInfoRoute")});
        QCOMPARE(check.forced, std::optional<bool>(true));
        QCOMPARE(check.calculation.state(), CalculationCubitState{});
    }

    // ---- paying --------------------------------------------------------------------------------

    void payDecision_data() {
        // card chooses cTypePaySberbank; otherwise the default method is used, which the sent body
        // shows as cTypePaySBPElplat.
        QTest::addColumn<bool>("card");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome"); // "page", "code" or "error"
        QTest::addColumn<QString>("page");    // the page opened
        const QString pay = QString::fromLatin1(kPayPage);
        QTest::newRow("page by fast payment") << false << pageAnswer() << 200 << "page" << pay;
        QTest::newRow("page by card") << true << pageAnswer() << 200 << "page" << pay;
        QTest::newRow("code asked") << false << kCodeAnswer << 200 << "code" << "";
        // An answer without URLPayment and without an e-mail request is an error.
        QTest::newRow("no page") << false << QByteArray(R"({"data":{"Answer":{}}})") << 200 << "error" << "";
        // An http payment link is refused with an error banner instead of being opened.
        QTest::newRow("http page") << false << pageAnswer(QStringLiteral("http://pay.example.test/p/1")) << 200 << "error" << "";
        // A server error gives a banner too, and no page or code screen.
        QTest::newRow("server error") << false << QByteArray(R"({"message":"нет"})") << 500 << "error" << "";
        // Only the chosen method's link is looked at, when it is opened.
        const QByteArray both = R"({"data":{"Answer":{"URLPayment":"http://pay.example.test/p/1","QRText":"https%3A%2F%2Fqr.example.test%2F1"}}})";
        // The fast payment opens the percent-decoded QRText link and ignores the http URLPayment
        // in the same answer.
        QTest::newRow("fast payment, the card page not https") << false << both << 200 << "page" << "https://qr.example.test/1";
        // The card uses URLPayment, which is http here, so the same answer gives an error.
        QTest::newRow("card page not https") << true << both << 200 << "error" << "";
    }
    void payDecision() {
        QFETCH(bool, card);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, outcome);
        QFETCH(QString, page);
        // Property only: calculated() gives contract IP-1 and sends no life-and-health request.
        Check check(caseOf(false, true));
        check.calculated(false, true);
        if (card) check.page->choosePayment(paymentText(ProductPaymentType::cTypePaySberbank));
        check.server.on("POST", kConfirm, TestBackend::json(answer, status));
        waitForTask(check.page->runPayment(AisMortgageProducts::property));

        // The first confirm carries the product, the payment method, the sample's e-mail, the
        // calculated contract id, and a null code.
        const json::object sent = check.confirmSent(0);
        QCOMPARE(fromStd(sent.at("product").as_string()), QStringLiteral("AgrSberIpotek"));
        QCOMPARE(fromStd(sent.at("type_pay").as_string()), card ? QStringLiteral("cTypePaySberbank") : QStringLiteral("cTypePaySBPElplat"));
        QCOMPARE(fromStd(sent.at("email").as_string()), QStringLiteral("ivan@example.test"));
        QCOMPARE(fromStd(sent.at("contract_id").as_string()), QStringLiteral("IP-1"));
        QVERIFY(sent.at("email_valid_code").is_null());
        // Whatever the outcome, the page is no longer paying once the task has ended.
        QVERIFY(!check.page->paying());

        // Exactly one outcome per row: a page opened, a code asked for, or one error banner.
        QCOMPARE(check.pages.size(), outcome == QLatin1String("page") ? 1 : 0);
        QCOMPARE(check.asked.size(), outcome == QLatin1String("code") ? 1 : 0);
        QCOMPARE(banners().size(), outcome == QLatin1String("error") ? 1 : 0);
        if (outcome == QLatin1String("page")) QCOMPARE(check.pages[0], QUrl(page));
        if (outcome == QLatin1String("code")) {
            // The code screen receives the same confirm body: the property contract IP-1.
            QVERIFY(check.asked[0]);
            QCOMPARE(check.asked[0]->contract_id, QStringLiteral("IP-1"));
            QCOMPARE(check.asked[0]->product, QStringLiteral("AgrSberIpotek"));
        }
        // Nothing is paid yet, and the same button tries again.
        QVERIFY(!check.page->propertyPaid());
        // Banners are cleared; a second press sends a second confirm, so no outcome blocks a
        // retry. In the "code" row codeAnswer is null, which stands for the code screen closing
        // without a code.
        clearBanners();
        waitForTask(check.page->runPayment(AisMortgageProducts::property));
        QCOMPARE(check.server.requestsTo(kConfirm).size(), 2);
    }

    // The code screen's answer: an accepted code opens the page; closed without one, nothing.
    void codeScreenAnswer_data() {
        // answer is what the code screen closes with: a payment link, or a null QVariant.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("errors");
        QTest::newRow("accepted") << QVariant(QString::fromLatin1(kPayPage)) << 1 << 0;
        QTest::newRow("closed") << QVariant() << 0 << 0;
        // A link from the code screen is checked too: http gives one error banner and no page.
        QTest::newRow("not https") << QVariant(QStringLiteral("http://pay.example.test/p/1")) << 0 << 1;
    }
    void codeScreenAnswer() {
        QFETCH(QVariant, answer);
        QFETCH(int, pages);
        QFETCH(int, errors);
        Check check(caseOf(false, true));
        check.calculated(false, true);
        check.codeAnswer = answer;
        // The confirm asks for a code, so ask() runs once and returns the row's answer.
        check.server.on("POST", kConfirm, TestBackend::json(kCodeAnswer));
        waitForTask(check.page->runPayment(AisMortgageProducts::property));
        QCOMPARE(check.asked.size(), 1);
        QCOMPARE(check.pages.size(), pages);
        QCOMPARE(banners().size(), errors);
    }

    // Each contract shows "paid" after its page's success; the last one removes the draft the
    // page opened on and leaves the flow.
    void paidContractsFinish() {
        Check check(caseOf(true, true));
        // The draft's id is kept to check that it survives the first payment and goes with the
        // last one.
        const QString draft = check.drafts.getCurrentDraft().id;
        QVERIFY(!draft.isEmpty());
        check.calculated(true, true);
        check.server.on("POST", kConfirm, TestBackend::json(pageAnswer()));
        waitForTask(check.page->runPayment(AisMortgageProducts::property));
        QCOMPARE(check.onPaid.size(), 1);
        // Calling the callback stands for the property page reporting success.
        check.onPaid[0]();
        QVERIFY(check.page->propertyPaid());
        QVERIFY(!check.page->healthPaid());
        QCOMPARE(check.finished, 0);
        // With one contract still unpaid, the flow goes on and the draft stays.
        QVERIFY(check.drafts.state().indexOf(draft));
        // A paid contract is not confirmed again.
        waitForTask(check.page->runPayment(AisMortgageProducts::property));
        // Still one confirm: paying the paid property again sent nothing.
        QCOMPARE(check.server.requestsTo(kConfirm).size(), 1);

        // Life and health is confirmed for NS-1 and gets its own page callback.
        waitForTask(check.page->runPayment(AisMortgageProducts::lifeAndHealth));
        QCOMPARE(check.onPaid.size(), 2);
        check.onPaid[1]();
        // The last success finishes the flow, removes the draft and clears the calculation.
        QCOMPARE(check.finished, 1);
        QVERIFY(!check.drafts.state().indexOf(draft));
        QCOMPARE(check.calculation.state(), CalculationCubitState{});
    }

    // A paid contract is remembered with its draft: when the step is opened again, or the app has
    // started again, a new calculation gives it a new contract id, and it still shows "paid" and is
    // never confirmed again; the other contract pays and ends the purchase.
    void paidContractStaysPaid_data() {
        // restart decides whether the drafts are read again through restarted() or kept in the
        // same cubit.
        QTest::addColumn<bool>("restart");
        QTest::newRow("step opened again") << false;
        QTest::newRow("app started again") << true;
    }
    void paidContractStaysPaid() {
        QFETCH(bool, restart);
        Check check(caseOf(true, true));
        const QString draft = check.drafts.getCurrentDraft().id;
        // First run: IP-1 is paid on its page.
        check.calculated(true, true);
        check.payOnPage(AisMortgageProducts::property);
        QVERIFY(check.page->propertyPaid());

        // The step goes and the prices with it (a change of the case clears them).
        check.page.reset();
        check.calculation.clear();
        // drafts is either the original cubit or the one restarted() returns; everything below
        // runs on that one.
        std::unique_ptr<MortgageDraftCubit> restarted = restart ? check.restarted() : nullptr;
        MortgageDraftCubit& drafts = restarted ? *restarted : check.drafts;
        const auto index = drafts.state().indexOf(draft);
        QVERIFY(index);
        // The draft records the paid product together with the contract id paid at the time, IP-1.
        const QList<MortgagePaidContract> paid{{QStringLiteral("AgrSberIpotek"), QStringLiteral("IP-1")}};
        QCOMPARE(drafts.state().drafts.at(*index).paidContracts, paid);
        check.open(drafts);
        // The page shows "paid" even before any new calculation.
        QVERIFY(check.page->propertyPaid());
        check.calculated(true, true);
        // The second run gives IP-2, a contract id other than the recorded IP-1, yet the property
        // still shows paid.
        QCOMPARE(check.calculation.state().propertyMortgagePrice.data->contractId, QStringLiteral("IP-2"));
        QVERIFY(check.page->propertyPaid());
        QVERIFY(!check.page->healthPaid());
        // No confirm goes out for the paid property, even with a new contract id: the count stays
        // at 1.
        waitForTask(check.page->runPayment(AisMortgageProducts::property));
        QCOMPARE(check.server.requestsTo(kConfirm).size(), 1);

        // Only life and health is confirmed, for the new NS-2; that ends the purchase and removes
        // the draft.
        check.payOnPage(AisMortgageProducts::lifeAndHealth);
        QCOMPARE(check.server.requestsTo(kConfirm).size(), 2);
        QCOMPARE(fromStd(check.confirmSent(1).at("contract_id").as_string()), QStringLiteral("NS-2"));
        QCOMPARE(check.finished, 1);
        QVERIFY(!drafts.state().indexOf(draft));
    }

    // ---- the e-mail code -----------------------------------------------------------------------

    void emailCode() {
        Check check(caseOf(false, true));
        QStringList accepted;
        // The confirm body built by hand: product, payment method, e-mail and contract id, in that
        // order.
        const AgrConfirmDto body{QStringLiteral("AgrSberIpotek"), QStringLiteral("cTypePaySberbank"),
                                 QStringLiteral("ivan@example.test"), QStringLiteral("IP-1")};
        // The page is built directly; accepted collects the links it passes on once a code is
        // accepted.
        MortgageEmailValidationPage page(check.calculation, body, QStringLiteral("ivan@example.test"),
                                         [&](const QString& url) { accepted << url; });
        // The back end accepts only the code "1234": any other code gets the e-mail request again.
        check.server.on("POST", kConfirm, [](const TestBackend::Request& r) {
            const json::value body = r.json();
            const auto& code = body.as_object().at("email_valid_code");
            if (code.is_string() && code.as_string() == "1234") return TestBackend::json(pageAnswer());
            return TestBackend::json(kCodeAnswer);
        });
        // A wrong code shows the not-valid-code banner and passes nothing on.
        page.setCode(QStringLiteral("0000"));
        waitForTask(page.runConfirm());
        QCOMPARE(bannersTitled(t("not_valid_email_code")), 1);
        QVERIFY(accepted.isEmpty());
        page.setCode(QStringLiteral("1234"));
        // The right code passes kPayPage on. The earlier banner stays and no new one appears, so
        // the count is still 1.
        waitForTask(page.runConfirm());
        QCOMPARE(accepted, QStringList{QString::fromLatin1(kPayPage)});
        QCOMPARE(banners().size(), 1);
        // The same request each time, with the code as typed.
        const auto sent = check.server.requestsTo(kConfirm);
        // Both requests repeat the same body; only the code field differs, taken as typed.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(fromStd(sent[0].json().as_object().at("email_valid_code").as_string()), QStringLiteral("0000"));
        QCOMPARE(fromStd(sent[1].json().as_object().at("contract_id").as_string()), QStringLiteral("IP-1"));
        QCOMPARE(fromStd(sent[1].json().as_object().at("type_pay").as_string()), QStringLiteral("cTypePaySberbank"));
    }

    // Only an https link with a host opens a payment page.
    void paymentPageOpens_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QString::fromLatin1(kPayPage) << true;
        QTest::newRow("http") << "http://pay.example.test/p/1" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        // The scheme is right, but there is no host.
        QTest::newRow("no host") << "https:///p" << false;
    }
    void paymentPageOpens() {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        QCOMPARE(MortgagePaymentPage::opens(link), opens);
    }

    // ---- on screen -------------------------------------------------------------------------------

    // Calculate, pay the property by card through the code screen and its payment page, then the
    // life and health by the default method: the draft goes and the root is back.
    void payEverythingOnScreen() {
        // Both products: six check lines, two prices, two payments.
        openCheck(caseOf(true, true));
        const QString draft = app().drafts->getCurrentDraft().id;
        app().server.on("POST", kHealthCalc, TestBackend::json(calcAnswer(QStringLiteral("1000,10"), QStringLiteral("NS-1"))));
        app().server.on("POST", kPropertyCalc, TestBackend::json(calcAnswer(QStringLiteral("2000,25"), QStringLiteral("IP-1"))));
        // The property needs the code "1234" before the back end gives a page; life and health
        // gets a page directly.
        app().server.on("POST", kConfirm, [](const TestBackend::Request& r) {
            const json::value body = r.json();
            const auto& o = body.as_object();
            const bool property = o.at("product").as_string() == "AgrSberIpotek";
            const auto& code = o.at("email_valid_code");
            if (property && !(code.is_string() && code.as_string() == "1234")) return TestBackend::json(kCodeAnswer);
            return TestBackend::json(pageAnswer());
        });
        // Six lines for both products, numbered from 1, and no seventh.
        QVERIFY(app().item(QStringLiteral("checkLine6")));
        QVERIFY(!app().item(QStringLiteral("checkLine7")));
        app().screenshot(QStringLiteral("mortgage_check"));
        tapInForm(QStringLiteral("calculateButton"));
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("payPropertyButton")), 20000);
        // One life-and-health request, and it was the first request the back end saw.
        QCOMPARE(app().requestsTo(kHealthCalc).size(), 1);
        QCOMPARE(app().server.requests()[0].path, kHealthCalc);
        QCOMPARE(textOfItem(QStringLiteral("totalValue")), QStringLiteral("3 000, 35 "));
        // The screen exposes its CheckDataPage through "page"; the payment method is chosen on it
        // directly.
        auto* page = app().item(QStringLiteral("CheckDataScreen"))->property("page").value<CheckDataPage*>();
        QVERIFY(page);
        page->choosePayment(paymentText(ProductPaymentType::cTypePaySberbank));
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_check_priced"));

        // With a card chosen, the property's confirm answers with the e-mail request, so the code
        // screen opens.
        tapInForm(QStringLiteral("payPropertyButton"));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortgageEmailValidationRoute"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("confirmButton")), 20000);
        QTest::qWait(300);
        // A wrong code leaves the code screen open with one banner.
        QVERIFY(app().type(QStringLiteral("codeField"), QStringLiteral("0000")));
        app().tap(QStringLiteral("confirmButton"));
        QTRY_COMPARE_WITH_TIMEOUT(bannersTitled(t("not_valid_email_code")), 1, 20000);
        QCOMPARE(banners().size(), 1);
        QCOMPARE(app().flowTop(), QStringLiteral("MortgageEmailValidationRoute"));
        app().screenshot(QStringLiteral("mortgage_email_code"));
        clearBanners();
        // The field is emptied first, so that "1234" does not follow the "0000" already typed.
        app().item(QStringLiteral("codeField"))->setProperty("text", QString());
        QVERIFY(app().type(QStringLiteral("codeField"), QStringLiteral("1234")));
        app().tap(QStringLiteral("confirmButton"));
        QTRY_VERIFY_WITH_TIMEOUT(paymentPage(), 20000);
        QCOMPARE(paymentPage()->url(), QUrl(QString::fromLatin1(kPayPage)));
        const auto confirms = app().requestsTo(kConfirm);
        // Three confirms so far: without a code, with "0000", and with "1234". The last one still
        // carries the card method.
        QCOMPARE(confirms.size(), 3);
        QCOMPARE(fromStd(confirms[2].json().as_object().at("type_pay").as_string()), QStringLiteral("cTypePaySberbank"));

        FakeWebPageBackend shop;
        // A success url with a query string still counts as success.
        shop.script = {QUrl(QString::fromLatin1(kPayPage)), QUrl(QStringLiteral("https://pay.example.test/successful-payment?orderId=1"))};
        paymentPage()->attach(&shop);
        // Back on the check step, the property button shows paid while the draft remains.
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("CheckDataRoute"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(QStringLiteral("payPropertyButton")), t("mortgage_contract_paid"), 20000);
        QVERIFY(app().drafts->state().indexOf(draft));
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_check_paid"));

        // The method is switched back to the fast payment before life and health is paid.
        page->choosePayment(paymentText(ProductPaymentType::cTypePaySBPElplat));
        tapInForm(QStringLiteral("payHealthButton"));
        QTRY_VERIFY_WITH_TIMEOUT(paymentPage(), 20000);
        QCOMPARE(fromStd(app().requestsTo(kConfirm).last().json().as_object().at("product").as_string()), QStringLiteral("AgrSberNs"));
        FakeWebPageBackend shop2;
        shop2.script = {QUrl(QString::fromLatin1(kPayPage)), QUrl(QStringLiteral("https://pay.example.test/successful-payment"))};
        paymentPage()->attach(&shop2);
        // Depth 1 means only the root remains: the flow was left after the last payment, the draft
        // is gone and the success banner shows.
        QTRY_COMPARE_WITH_TIMEOUT(app().router->depth(), 1, 20000);
        QVERIFY(!app().drafts->state().indexOf(draft));
        QTRY_COMPARE_WITH_TIMEOUT(bannersTitled(t("payment_was_successful")), 1, 20000);
    }

    // The property is paid, the customer leaves the flow and the app starts again: the draft's
    // card resumes the purchase, a new calculation gives new contract ids, and the property shows
    // "paid" and cannot be paid again; paying life and health ends the purchase.
    void paidContractSurvivesARestartOnScreen() {
        // Everything goes through the screens, restart included.
        openCheck(caseOf(true, true));
        const QString draft = app().drafts->getCurrentDraft().id;
        app().server.on("POST", kHealthCalc, TestBackend::json(calcAnswer(QStringLiteral("1000,10"), QStringLiteral("NS-1"))));
        app().server.on("POST", kPropertyCalc, TestBackend::json(calcAnswer(QStringLiteral("2000,25"), QStringLiteral("IP-1"))));
        app().server.on("POST", kConfirm, TestBackend::json(pageAnswer()));
        tapInForm(QStringLiteral("calculateButton"));
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("payPropertyButton")), 20000);
        tapInForm(QStringLiteral("payPropertyButton"));
        paymentSucceeds();
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("CheckDataRoute"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(QStringLiteral("payPropertyButton")), t("mortgage_contract_paid"), 20000);

        // Leaving the flow and then restarting the drafts, clearing the data and clearing the
        // calculation stand for a new app start.
        leaveMortgageFlow(app().flow());
        QTRY_COMPARE_WITH_TIMEOUT(app().topName(), QStringLiteral("RootRoute"), 20000);
        app().restartDrafts();
        app().data->clear();
        app().calculation->clear();
        // The new calculation will give new contract ids, NS-2 and IP-2.
        app().server.on("POST", kHealthCalc, TestBackend::json(calcAnswer(QStringLiteral("1000,10"), QStringLiteral("NS-2"))));
        app().server.on("POST", kPropertyCalc, TestBackend::json(calcAnswer(QStringLiteral("2000,25"), QStringLiteral("IP-2"))));
        (void)app().router->push(MortgageFlowWrapperRoute({.draftId = draft}));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("ContactDataRoute"), 20000);
        QTest::qWait(300);
        (void)app().flow()->push(CheckDataRoute());
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("CheckDataRoute"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("calculateButton")), 20000);
        QTest::qWait(300);
        tapInForm(QStringLiteral("calculateButton"));
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("payPropertyButton")), 20000);
        // The new property contract is IP-2, yet its button shows paid and is disabled.
        QCOMPARE(app().calculation->state().propertyMortgagePrice.data->contractId, QStringLiteral("IP-2"));
        QCOMPARE(textOfItem(QStringLiteral("payPropertyButton")), t("mortgage_contract_paid"));
        QVERIFY(!app().item(QStringLiteral("payPropertyButton"))->isEnabled());
        auto* page = app().item(QStringLiteral("CheckDataScreen"))->property("page").value<CheckDataPage*>();
        QVERIFY(page);
        // The button is disabled, so pay() is called on the page; it must send no confirm, and the
        // count stays 1.
        page->pay(CheckDataPage::Property);
        QTest::qWait(300);
        QCOMPARE(app().requestsTo(kConfirm).size(), 1);
        app().screenshot(QStringLiteral("mortgage_check_paid_after_restart"));

        tapInForm(QStringLiteral("payHealthButton"));
        QTRY_VERIFY_WITH_TIMEOUT(paymentPage(), 20000);
        // Life and health is confirmed with the new contract id.
        QCOMPARE(fromStd(app().requestsTo(kConfirm).last().json().as_object().at("contract_id").as_string()), QStringLiteral("NS-2"));
        paymentSucceeds();
        // Its success leaves the flow and removes the draft, with two confirms in all.
        QTRY_COMPARE_WITH_TIMEOUT(app().router->depth(), 1, 20000);
        QVERIFY(!app().drafts->state().indexOf(draft));
        QCOMPARE(app().requestsTo(kConfirm).size(), 2);
    }

    // The customer leaves while the life-and-health contract is calculated and resumes another
    // draft: the property request of the case left is never sent, and no price of it shows on the
    // other draft's check step, which calculates its own case.
    void leftCaseGetsNoPropertyPrice() {
        openCheck(caseOf(true, true));
        const QString first = app().drafts->getCurrentDraft().id;
        // A second case that differs only in the loan amount, so the property request can show
        // which case it came from.
        MortgageCommonDataState other = caseOf(true, true);
        other.loanAgreement->loanAmount = QStringLiteral("2 000 000");
        app().drafts->initialDraft();
        // The second draft is stored at the check step, so resuming it opens the check step.
        app().drafts->updateCurrentDraft(other, MortgageFormPages::checkData);
        const QString second = app().drafts->getCurrentDraft().id;
        QVERIFY(app().drafts->setCurrentDraft(first));
        // The life-and-health answer is held for 800 ms; property is only requested after it
        // arrives.
        app().server.on("POST", kHealthCalc,
                        TestBackend::json(calcAnswer(QStringLiteral("1000,10"), QStringLiteral("NS-1"))).after(std::chrono::milliseconds(800)));
        app().server.on("POST", kPropertyCalc, TestBackend::json(calcAnswer(QStringLiteral("2000,25"), QStringLiteral("IP-1"))));
        tapInForm(QStringLiteral("calculateButton"));
        // The flow is left while that answer is still held.
        QTRY_COMPARE_WITH_TIMEOUT(app().requestsTo(kHealthCalc).size(), 1, 20000);

        leaveMortgageFlow(app().flow());
        QTRY_COMPARE_WITH_TIMEOUT(app().topName(), QStringLiteral("RootRoute"), 20000);
        (void)app().router->push(MortgageFlowWrapperRoute({.draftId = second}));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("CheckDataRoute"), 20000);
        // 1500 ms is longer than the 800 ms hold.
        QTest::qWait(1500); // the held answer has come meanwhile
        // The held answer arrived after the customer left; it led to no property request and no
        // stored price.
        QVERIFY(app().requestsTo(kPropertyCalc).isEmpty());
        QCOMPARE(app().calculation->state(), CalculationCubitState{});
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("calculateButton")), 20000);
        // The other draft starts unpriced: calculate is offered and there is nothing to pay.
        QVERIFY(!app().item(QStringLiteral("payPropertyButton")));

        // A new life-and-health answer for the second draft.
        app().server.on("POST", kHealthCalc, TestBackend::json(calcAnswer(QStringLiteral("1000,10"), QStringLiteral("NS-2"))));
        tapInForm(QStringLiteral("calculateButton"));
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("payPropertyButton")), 20000);
        // The single property request carries the second case's credit sum, as PropertyAgrCalcDto
        // builds it from that case.
        const auto sent = app().requestsTo(kPropertyCalc);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(fromStd(sent[0].json().as_object().at("credit_sum").as_string()),
                 PropertyAgrCalcDto::fromState(other).credit_sum);
    }

    // A sum the step cannot read shows an error where the total stands.
    void unreadableSumOnScreen() {
        openCheck(caseOf(false, true));
        // "12 34" has a two-digit group, which the kopecks rules refuse.
        app().server.on("POST", kPropertyCalc, TestBackend::json(calcAnswer(QStringLiteral("12 34"), QStringLiteral("IP-1"))));
        tapInForm(QStringLiteral("calculateButton"));
        // The error takes the total's place; the total value is not shown at all.
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("totalError")), 20000);
        QCOMPARE(textOfItem(QStringLiteral("totalError")), t("mortgage_total_unreadable"));
        QVERIFY(!app().item(QStringLiteral("totalValue")));
        QTest::qWait(300);
        app().screenshot(QStringLiteral("mortgage_check_unreadable_total"));
    }

    // "loan_data" opens the calculator to edit: its "calc" keeps the draft's page and returns here,
    // where the changed data wait for a new calculation.
    void loanLineEditsInTheCalculator() {
        // A bank without the loan agreement's rate, date and city, which the calculator does not
        // take back from the stored case.
        MortgageCommonDataState s = caseOf(true, true);
        // These bank flags turn off the rate, date and city blocks.
        s.bank->showPercentBlock = 0;
        s.bank->showDate = 0;
        s.bank->showCityOfTheAgreement = 0;
        openCheck(s);
        // The calculator's three calc paths under bank 42 answer with the sample price.
        for (const char* path : {"/api/v1/ais/NsByBankId/42/calc", "/api/v1/ais/IpotekByBankId/42/calc", "/api/v1/ais/TitleByBankId/42/calc"})
            app().server.on("POST", QString::fromLatin1(path), TestBackend::json(QByteArray(mortgage_samples::kPriceAnswer)));
        // checkLine2 is loan_data, the second line when the insured line comes first.
        tapInForm(QStringLiteral("checkLine2"));
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("MortageCalculatorRoute"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("MortageCalculatorScreen")), 20000);
        auto* calculator = app().item(QStringLiteral("MortageCalculatorScreen"))->property("page").value<MortgageCalculatorPage*>();
        QVERIFY(calculator);
        // Calculating in the calculator returns to the check step instead of going on through the
        // flow.
        calculator->calculate();
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("CheckDataRoute"), 20000);
        // The draft's last page stays at the contact step.
        QCOMPARE(app().drafts->getCurrentDraft().lastPage, std::optional(MortgageFormPages::contactData));
        // The calculate button is back, so the changed data need a new calculation before paying.
        QVERIFY(app().item(QStringLiteral("calculateButton")));
    }

    // A failed calculation on screen: the banner and "calculate again" instead of a spinner; an
    // unsuccessful payment closes the page and pays nothing.
    void failuresOnScreen() {
        // Property only, so there is no life-and-health button at any point.
        openCheck(caseOf(false, true));
        app().server.on("POST", kPropertyCalc, TestBackend::json(QByteArray(R"({"message":"Сервис недоступен"})"), 500));
        tapInForm(QStringLiteral("calculateButton"));
        // The failure changes the button's text to "calculate again", with one banner and no
        // spinner.
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(QStringLiteral("calculateButton")), t("calculate_again"), 20000);
        QCOMPARE(banners().size(), 1);
        QVERIFY(!app().item(QStringLiteral("calculationBusy")));
        app().screenshot(QStringLiteral("mortgage_check_failed"));
        clearBanners();

        // The retry prices 12345,5, which shows as "12 345, 50 ".
        app().server.on("POST", kPropertyCalc, TestBackend::json(calcAnswer(QStringLiteral("12345,5"), QStringLiteral("IP-1"))));
        app().server.on("POST", kConfirm, TestBackend::json(pageAnswer()));
        tapInForm(QStringLiteral("calculateButton"));
        QTRY_VERIFY_WITH_TIMEOUT(app().item(QStringLiteral("payPropertyButton")), 20000);
        QVERIFY(!app().item(QStringLiteral("payHealthButton")));
        QCOMPARE(textOfItem(QStringLiteral("totalValue")), QStringLiteral("12 345, 50 "));
        tapInForm(QStringLiteral("payPropertyButton"));
        QTRY_VERIFY_WITH_TIMEOUT(paymentPage(), 20000);
        FakeWebPageBackend shop;
        // The unsuccessful-payment url closes the page and returns to the check step.
        shop.script = {QUrl(QString::fromLatin1(kPayPage)), QUrl(QStringLiteral("https://pay.example.test/unsuccessful-payment"))};
        paymentPage()->attach(&shop);
        QTRY_COMPARE_WITH_TIMEOUT(app().flowTop(), QStringLiteral("CheckDataRoute"), 20000);
        QTest::qWait(200);
        // The property is still unpaid: its button offers payment again and the draft is kept.
        QTRY_COMPARE_WITH_TIMEOUT(textOfItem(QStringLiteral("payPropertyButton")), t("mortgage_pay_property"), 20000);
        QVERIFY(app().drafts->getCurrentDraft().id.size() > 0);
    }
};

// Creates the application object and runs every private slot of the test class.
QTEST_MAIN(TestMortgageCheck)
#include "tst_mortgage_check.moc"
