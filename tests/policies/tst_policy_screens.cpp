// The prolongation, e-mail code and next-payment pages offscreen on the route table, with a
// scripted repository on virtual time: one repeat 5 s after opening, then paying with the e-mail
// code (code "30" asked again after 5 s) to the payment page, whose success returns to the root
// page and reloads the home policies; closing the page mid-wait ends the repeats; a wrong code; the
// next payment's double tap. Fails on any QML warning; a picture of each page under the build dir.

#include "foundation/localization/localization.h"
#include "features/policies/policies_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/utils/detach.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/policies/presentation/policy_screens.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "tests/accounts/screen_app.h"
#include "tests/policies/scripted_policies_repository.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/stand_in_screen.h"

#include <QtTest>

using namespace account_screens;
using namespace std::chrono_literals;

namespace {
// Looks the key up through the app's localization, so banner checks compare against the same text
// the pages show under the "ru" locale set in initTestCase.
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// The link carried by the scripted payment answers; tests compare the payment page's URL with it
// and give it to the fake page backend as the first page loaded.
const QString kPayPage = QStringLiteral("https://pay.example.ru/form?id=9");

// Builds a prolongation answer for one contract: isRepeat true is an answer the page keeps asking
// again about, false a finished one whose premium "7350" the page shows as its total.
PoliciesProlongEntity osagoAnswer(bool isRepeat) {
    PoliciesProlongOsago o;
    o.contractId = QStringLiteral("C-9");
    o.contractName = QStringLiteral("XXX 0123456789");
    o.vehicle = QStringLiteral("Lada Vesta");
    o.insuredName = QStringLiteral("Петров Иван");
    o.insuredBirthDay = QStringLiteral("01.02.1980");
    o.ownerName = QStringLiteral("Петров Иван");
    o.ownerBirthDay = QStringLiteral("01.02.1980");
    o.drivers = {QStringLiteral("Петров Иван, 01.02.1980")};
    o.dateBeg = QStringLiteral("01.01.2027");
    o.dateEnd = QStringLiteral("31.12.2027");
    o.premiumSum = QStringLiteral("7350");
    o.isRepeat = isRepeat;
    return PoliciesProlongEntity{o};
}

// The policy given to both the prolongation and next-payment routes; its id 4711 matches the id in
// the list states, and its paymentSum "1200" is the next-payment page's total.
PolicyEntity osagoPolicy() {
    PolicyEntity p;
    p.id = 4711;
    p.product = QStringLiteral("VadEdode");
    p.productType = ProductType::vadEdode;
    p.number = QStringLiteral("XXX 0123456789");
    p.name = QStringLiteral("ОСАГО");
    p.object = QStringLiteral("Lada Vesta");
    p.paymentSum = QStringLiteral("1200");
    p.paymentDate = QStringLiteral("01.06.2027");
    return p;
}

// Builds a payment answer in the order link, an unset second field, the code flag and the code;
// without a url argument the answer carries no link.
PoliciesPaymentEntity payment(const QString& code, bool emailValidate, std::optional<QString> url = std::nullopt) {
    return PoliciesPaymentEntity{std::move(url), std::nullopt, emailValidate, code};
}

// Fixture that places the scripted repository, the virtual clock and the route table; listCubit
// plays the policies list whose state the prolongation page opens with.
struct PolicyApp : ScreenApp {
    PolicyApp() {
        repo = std::make_shared<ScriptedPoliciesRepository>(clock);
        std::shared_ptr<PoliciesRepository> r = repo;
        // The factory hands out the same shared repository each time, so the test scripts answers
        // and reads recorded calls through repo while the pages use that same object.
        locator().registerFactory<PoliciesRepository>([r] { return r; });
        // The policy pages take their clock from this static hook; the destructor clears it so no
        // later test reaches a destroyed clock.
        PolicyScreens::setClock(&clock);
        registerAppScreens(screens);
        // The root route gets the test support's screen; the tests only check that this route is
        // on top after pops and after the payment's success.
        screens.registerScreen(RootRoute::name, test_support::standInScreen());
        listCubit = std::make_unique<PolicyCubit>(repo, clock);
        // Counts each reload request of the home policies, so tests can check one follows the
        // payment page closing.
        WebViewPayment::setReloadPolicies([this] { ++reloads; });
    }
    ~PolicyApp() override {
        // tearDown runs before the hooks are reset, so pages that may still call them are gone
        // first.
        tearDown();
        WebViewPayment::setReloadPolicies({});
        PolicyScreens::setClock(nullptr);
    }
    void openProlong(PolicyState listState) {
        // A new list cubit in the given state replaces the old one before the push, so the
        // prolongation page starts from that state; the push result is detached and navigation is
        // followed by polling the top route.
        listCubit = std::make_unique<PolicyCubit>(repo, clock, std::move(listState));
        UserEntity user;
        user.email = QStringLiteral("ivan@example.ru");
        detach(router->push(PolicyProlongRoute({.userEntity = std::make_shared<const UserEntity>(user),
                                                .policyEntity = std::make_shared<const PolicyEntity>(osagoPolicy()),
                                                .policyCubit = listCubit.get()})));
    }
    AppWebViewController* paymentPage() const {
        // Null unless the top page is the web view page, so it can be polled in QTRY_VERIFY while
        // pages are still changing.
        if (!router || !router->topPage() || router->topPage()->component() != AppWebViewPage::url()) return nullptr;
        return router->topPage()->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
    }

    VirtualClock clock;
    std::shared_ptr<ScriptedPoliciesRepository> repo;
    std::unique_ptr<PolicyCubit> listCubit;
    int reloads = 0;
};

// A finished request whose answer is still a repeat, for policy 4711; opening on it makes the page
// start its 5 s repeat instead of showing the payment block.
PolicyState calculating() {
    return PolicyState{PolicyProlongSnapshot::withData(ConnectionState::done, osagoAnswer(true)), 4711, std::nullopt};
}
} // namespace

class TestPolicyScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<PolicyApp> m_app;
    PolicyApp& app() { return *m_app; }

    // Polls up to 5 s because pushes and pops complete through the event loop, not at the call.
    bool onTop(const QString& route) { return QTest::qWaitFor([&] { return app().topName() == route; }, 5000); }
    bool visible(const QString& name) {
        // A width above zero counts as laid out, since an item can exist before its page has sized
        // it.
        return QTest::qWaitFor([&] { QQuickItem* i = app().item(name); return i && i->width() > 0; }, 5000);
    }
    // An empty flickable name taps the item where it stands; otherwise it is first scrolled into
    // view inside that flickable.
    void press(const QString& flickable, const QString& name) {
        QVERIFY2(visible(name), qPrintable(name));
        QTest::qWait(400); // the push transition
        if (flickable.isEmpty()) app().tap(name);
        else app().scrollToAndTap(flickable, name);
    }

private slots:
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() {
        // Set before the app is built, so warnings during construction fail the test too.
        screen_test::failOnWarnings();
        m_app = std::make_unique<PolicyApp>();
        QVERIFY(app().show());
    }
    void cleanup() {
        // The app is reset and deferred deletes flushed, so one test's QML objects are destroyed
        // before the next init builds a new app.
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One repeat 5 s after opening, the e-mail code (code "30" once), the payment page's success.
    void prolongPayWithCodeToSuccess() {
        // The single answer the first repeat gets: finished, so one repeat ends the waiting.
        app().repo->prolongAnswers = {osagoAnswer(false)};
        app().openProlong(calculating());
        QVERIFY(onTop(PolicyProlongRoute::name));
        QVERIFY(visible(QStringLiteral("repeatProgress")));
        QVERIFY(!app().item(QStringLiteral("paymentBlock")));
        app().screenshot(QStringLiteral("policy_prolong_calculating"));
        // 4999 ms then 1 ms pins the repeat to exactly 5 s after opening: no call before the mark,
        // one call at it.
        app().clock.advance(4999ms);
        QVERIFY(app().repo->prolongCalls.isEmpty());
        app().clock.advance(1ms);
        QCOMPARE(app().repo->prolongCalls, QList<bool>{true});
        QVERIFY(visible(QStringLiteral("paymentBlock")));
        QVERIFY(!app().item(QStringLiteral("repeatProgress")));
        QVERIFY(visible(QStringLiteral("makeChangesButton")));
        QCOMPARE(app().item(QStringLiteral("totalValue"))->property("text").toString(), QStringLiteral("7350"));
        app().screenshot(QStringLiteral("policy_prolong"));
        // The list's holder is not changed by the page.
        QCOMPARE(app().listCubit->state(), calculating());

        // Answers in call order: a code request (its link does not open the payment page), code
        // "30" that makes the page ask again, then the answer with the link.
        app().repo->confirmAnswers = {payment(QString(), true, kPayPage), payment(QStringLiteral("30"), false),
                                      payment(QString(), false, kPayPage)};
        press(QStringLiteral("prolongList"), QStringLiteral("payButton"));
        // Asked for the code (even with a link in the answer): the code page.
        QVERIFY(onTop(PolicyConfirmationOfPurchaseRoute::name));
        QCOMPARE(app().repo->confirmCalls.size(), 1);
        // The first request sends the fast payment type and no e-mail code.
        QCOMPARE(app().repo->confirmCalls[0].typePay, QStringLiteral("cTypePaySBPElplat"));
        QCOMPARE(app().repo->confirmCalls[0].emailValidCode, std::nullopt);
        QVERIFY(visible(QStringLiteral("codeField")));
        app().screenshot(QStringLiteral("policy_confirmation_of_purchase"));

        // An empty code sends nothing.
        press(QString(), QStringLiteral("confirmButton"));
        // A short wait, so a send, had one happened, would be recorded before the count is
        // checked.
        QTest::qWait(100);
        QCOMPARE(app().repo->confirmCalls.size(), 1);

        QVERIFY(app().type(QStringLiteral("codeField"), QStringLiteral("4711")));
        press(QString(), QStringLiteral("confirmButton"));
        QCOMPARE(app().repo->confirmCalls.size(), 2);
        QCOMPARE(app().repo->confirmCalls[1].emailValidCode, std::optional(QStringLiteral("4711")));
        // Code "30": the progress stays, the same body again 5 s later.
        QVERIFY(visible(QStringLiteral("confirmationProgress")));
        // 5 s of virtual time ends the wait after code "30"; the third request must equal the
        // second, code and all.
        app().clock.advance(5s);
        QCOMPARE(app().repo->confirmCalls.size(), 3);
        QCOMPARE(app().repo->confirmCalls[2], app().repo->confirmCalls[1]);
        // The code page closes, then the payment page opens on the prolongation page.
        QTRY_VERIFY(app().paymentPage());
        QCOMPARE(app().paymentPage()->url(), QUrl(kPayPage));
        // Depth 3 is the root, the prolongation page and the payment page, the code page being
        // gone.
        QCOMPARE(app().router->depth(), 3);

        FakeWebPageBackend shop;
        // The backend loads the pay link, then the success address; that makes the payment view
        // return to the root (depth 1), show the success banner and call the reload hook.
        shop.script = {QUrl(kPayPage), QUrl(QStringLiteral("https://pay.example.ru/successful-payment?orderId=9"))};
        app().paymentPage()->attach(&shop);
        QTRY_COMPARE(app().router->depth(), 1);
        QTRY_VERIFY(bannerTitled(t("payment_was_successful")));
        QTRY_VERIFY(app().reloads >= 1);
    }

    // A payment answer with a link and no code: the payment page; closed in any way (here the
    // shop's failure) the home policies reload and the prolongation page is back.
    void payWithoutCodeReloadsOnClose() {
        // A finished answer in the list state, so the payment block shows at once with no repeat.
        app().openProlong(PolicyState{PolicyProlongSnapshot::withData(ConnectionState::done, osagoAnswer(false)), 4711, std::nullopt});
        QVERIFY(onTop(PolicyProlongRoute::name));
        app().repo->confirmAnswers = {payment(QString(), false, kPayPage)};
        press(QStringLiteral("prolongList"), QStringLiteral("payButton"));
        QTRY_VERIFY(app().paymentPage());
        FakeWebPageBackend shop;
        // The unsuccessful address closes the payment page too: the prolongation page is back on
        // top, the hook runs once and no success banner shows.
        shop.script = {QUrl(kPayPage), QUrl(QStringLiteral("https://pay.example.ru/unsuccessful-payment"))};
        app().paymentPage()->attach(&shop);
        QVERIFY(onTop(PolicyProlongRoute::name));
        QTRY_COMPARE(app().reloads, 1);
        QVERIFY(!bannerTitled(t("payment_was_successful")));
    }

    // An answer with neither a link nor the code flag tells the customer and opens nothing, on
    // the prolongation page, after the e-mail code and on the next payment.
    void answerWithoutLinkTellsTheCustomer_data() {
        // Each row names the page from which the pay request without a link starts.
        QTest::addColumn<QString>("where");
        QTest::newRow("prolongation") << PolicyProlongRoute::name;
        QTest::newRow("after the e-mail code") << PolicyConfirmationOfPurchaseRoute::name;
        QTest::newRow("next payment") << PolicyNextPaymentRoute::name;
    }
    void answerWithoutLinkTellsTheCustomer() {
        QFETCH(QString, where);
        const PoliciesPaymentEntity none = payment(QString(), false);
        // The page expected on top after the banner; for both prolongation rows it is the
        // prolongation page, since the code page closes.
        QString back = PolicyProlongRoute::name;
        if (where == PolicyNextPaymentRoute::name) {
            // The next payment takes its answer from agrPayment, not from the confirm queue.
            app().repo->agrPayment = none;
            detach(app().router->push(PolicyNextPaymentRoute({.policiesEntity = std::make_shared<const PolicyEntity>(osagoPolicy()),
                                                              .policyCubit = app().listCubit.get()})));
            QVERIFY(onTop(where));
            press(QStringLiteral("nextPaymentList"), QStringLiteral("payButton"));
            QTRY_COMPARE(app().repo->paymentCalls.size(), 1);
            back = where;
        } else {
            app().openProlong(PolicyState{PolicyProlongSnapshot::withData(ConnectionState::done, osagoAnswer(false)), 4711, std::nullopt});
            QVERIFY(onTop(PolicyProlongRoute::name));
            const bool code = where == PolicyConfirmationOfPurchaseRoute::name;
            // In the code row the first answer asks for the code and the second, sent with "4711",
            // has neither link nor code flag.
            app().repo->confirmAnswers = code ? std::deque<std::optional<PoliciesPaymentEntity>>{payment(QString(), true), none}
                                              : std::deque<std::optional<PoliciesPaymentEntity>>{none};
            press(QStringLiteral("prolongList"), QStringLiteral("payButton"));
            if (code) {
                QVERIFY(onTop(where));
                QVERIFY(visible(QStringLiteral("codeField")));
                QVERIFY(app().type(QStringLiteral("codeField"), QStringLiteral("4711")));
                press(QString(), QStringLiteral("confirmButton"));
            }
            // Two requests when the code step ran, one otherwise.
            QTRY_COMPARE(app().repo->confirmCalls.size(), code ? 2 : 1);
        }
        QTRY_VERIFY(bannerTitled(t("exc_get_link_payment")));
        QVERIFY(onTop(back));
        QVERIFY(!app().paymentPage());
    }

    // A wrong code: the banner, and the code page closes (back to the prolongation page).
    void wrongCodeClosesTheCodePage() {
        app().openProlong(PolicyState{PolicyProlongSnapshot::withData(ConnectionState::done, osagoAnswer(false)), 4711, std::nullopt});
        QVERIFY(onTop(PolicyProlongRoute::name));
        // Both answers ask for the code; getting that again after a code was sent is what brings
        // the not-valid banner and closes the code page.
        app().repo->confirmAnswers = {payment(QString(), true), payment(QString(), true)};
        press(QStringLiteral("prolongList"), QStringLiteral("payButton"));
        QVERIFY(onTop(PolicyConfirmationOfPurchaseRoute::name));
        QVERIFY(visible(QStringLiteral("codeField")));
        QVERIFY(app().type(QStringLiteral("codeField"), QStringLiteral("0000")));
        press(QString(), QStringLiteral("confirmButton"));
        QTRY_VERIFY(bannerTitled(t("not_valid_email_code")));
        QVERIFY(onTop(PolicyProlongRoute::name));
        QVERIFY(!app().paymentPage());
    }

    // Leaving the page while the repeat waits ends it: nothing is asked later.
    void closingMidWaitEndsTheRepeats() {
        // Every repeat here gets a still-calculating answer, so only leaving the page can stop
        // them.
        app().repo->lastProlong = osagoAnswer(true);
        app().openProlong(calculating());
        QVERIFY(onTop(PolicyProlongRoute::name));
        // 7 s is one repeat at 5 s plus 2 s into the next wait, so a wait is pending when the page
        // is popped.
        app().clock.advance(7s); // one repeat, the next one waiting
        QCOMPARE(app().repo->prolongCalls.size(), 1);
        app().router->pop();
        QVERIFY(onTop(RootRoute::name));
        // Lets the pop finish, so the page and its waits are destroyed before time moves on.
        QTest::qWait(400);
        app().clock.advance(5min);
        QCOMPARE(app().repo->prolongCalls.size(), 1);
        // No further call over five minutes and no sleeper left on the clock: the pending wait was
        // ended, not merely left unfired.
        QCOMPARE(app().clock.sleepers(), 0);
    }

    // The repeats run out of time: the error banner and a retry that asks again.
    void timeoutOffersRetry() {
        app().repo->lastProlong = osagoAnswer(true);
        app().openProlong(calculating());
        QVERIFY(onTop(PolicyProlongRoute::name));
        // Three minutes with every answer still calculating runs the repeats past their time
        // limit.
        app().clock.advance(3min);
        QTRY_VERIFY(bannerTitled(t("policy_prolong_timeout")));
        QVERIFY(visible(QStringLiteral("retryButton")));
        QVERIFY(!app().item(QStringLiteral("repeatProgress")));
        // Calls are counted here, since how many repeats fit in 3 min depends on the page's limit.
        const qsizetype before = app().repo->prolongCalls.size();
        // A finished answer before the retry, so the next repeat ends the waiting and shows the
        // payment block.
        app().repo->lastProlong = osagoAnswer(false);
        press(QStringLiteral("prolongList"), QStringLiteral("retryButton"));
        QVERIFY(visible(QStringLiteral("repeatProgress")));
        app().clock.advance(5s);
        QCOMPARE(app().repo->prolongCalls.size(), before + 1);
        QVERIFY(visible(QStringLiteral("paymentBlock")));
    }

    // The next payment: the fast payment system first; a double tap sends once; the link opens.
    void nextPaymentDoubleTap() {
        detach(app().router->push(PolicyNextPaymentRoute({.policiesEntity = std::make_shared<const PolicyEntity>(osagoPolicy()),
                                                          .policyCubit = app().listCubit.get()})));
        QVERIFY(onTop(PolicyNextPaymentRoute::name));
        QVERIFY(visible(QStringLiteral("payButton")));
        QCOMPARE(app().item(QStringLiteral("totalValue"))->property("text").toString(), QStringLiteral("1200"));
        app().screenshot(QStringLiteral("policy_next_payment"));
        // The repository holds its answer for 1 s of virtual time, keeping the request open across
        // the second tap.
        app().repo->delay = 1s;
        press(QStringLiteral("nextPaymentList"), QStringLiteral("payButton"));
        QVERIFY(visible(QStringLiteral("payProgress")));
        // A direct tap with no wait while the progress shows; it must not send a second request.
        app().tap(QStringLiteral("payButton"));
        app().clock.advance(1s);
        QCOMPARE(app().repo->paymentCalls.size(), 1);
        // The request carries the policy id as text, the product and the fast payment type.
        QCOMPARE(app().repo->paymentCalls[0], (PolicyAgrPaymentModel{QStringLiteral("4711"), QStringLiteral("VadEdode"),
                                                                     QStringLiteral("cTypePaySBPElplat")}));
        QTRY_VERIFY(app().paymentPage());
        // This link comes from the scripted repository's own next-payment answer, not from
        // kPayPage.
        QCOMPARE(app().paymentPage()->url(), QUrl(QStringLiteral("https://pay.test/1")));
    }
};

// Builds the application object and runs each private slot test, with init and cleanup around
// every one.
QTEST_MAIN(TestPolicyScreens)
#include "tst_policy_screens.moc"
