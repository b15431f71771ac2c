// A prolongation from end to end, offscreen against the loopback back end: the card's first
// request answers "still calculating", the prolongation page asks once more 5 s later and shows
// the new contract, paying asks for the e-mail code, the code page sends it, the payment page (fake
// engine) reports success: root page, banner, and the home policies are asked for again. What each
// request carried: the token on renew, never on agrConfirm; "agr_calc_only" only on the repeat.
// Then the same run as a customer makes it: from the app's root page with the home tab listing
// the account's policies, through the card's details and their notice, back to the home tab whose
// list is fetched again, with the debug HTTP log on and no personal value or secret in any log line.

#include "foundation/data/network/talker_http_logger.h"
#include "foundation/localization/localization.h"
#include "app/presentation/screens/root_screen_controller.h"
#include "features/policies/policies_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/utils/detach.h"
#include "features/auth/data/auth_network_repository.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/policies/data/policies_network_repository.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/policies/presentation/policy_card_model.h"
#include "features/policies/presentation/policy_screens.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/talker_service/talker_service.h"
#include "tests/accounts/screen_app.h"
#include "tests/dms/dms_fixture.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/policies/prolong_samples.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/log_capture.h"
#include "tests/support/loopback_client.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/stand_in_screen.h"

#include <QtTest>

using namespace account_screens;
using namespace std::chrono_literals;

using namespace prolong_samples;

namespace {
QStringList keysOf(const TestBackend::Request& r) {
    QStringList out;
    const boost::json::value body = r.json();
    for (const auto& kv : body.as_object()) out << QString::fromStdString(std::string(kv.key()));
    return out;
}

using screen_helpers::kLoadedWaitMs;

// The top page of the app's stack (pages below keep their items).
QQuickItem* topItem(const ScreenApp& app) {
    QQuickItem* view = screen_test::findItem(app.quick()->contentItem(), QStringLiteral("rootRouterView"));
    return view ? view->property("currentItem").value<QQuickItem*>() : nullptr;
}

bool pageOnTop(const ScreenApp& app, const QString& screen) {
    return QTest::qWaitFor([&] {
        QQuickItem* top = topItem(app);
        return top && top->objectName() == screen && top->isVisible();
    }, kLoadedWaitMs);
}

// The first item of that name under `root` once it shows.
QQuickItem* shownItem(QQuickItem* root, const QString& name) {
    QQuickItem* found = nullptr;
    (void)QTest::qWaitFor([&] {
        found = nullptr;
        for (QQuickItem* i : screen_test::findItems(root, name))
            if (i->isVisible() && i->width() > 0) {
                found = i;
                break;
            }
        return found != nullptr;
    }, kLoadedWaitMs);
    return found;
}

// Taps the item once it stands still inside its scrolling page.
void pressStill(const ScreenApp& app, QQuickItem* target) {
    QVERIFY(target);
    QVERIFY(screen_helpers::settled(target));
    if (screen_helpers::scrollIntoView(target)) QVERIFY(screen_helpers::settled(target));
    screen_test::tap(app.quick(), target);
}

// Whether the home tab's first active card shows its prolong button; false without a card.
bool homeCardOffers(QQuickItem* home) {
    QQuickItem* block = screen_test::findItem(home, QStringLiteral("activeCards"));
    const auto cards = screen_test::findItems(block, QStringLiteral("PoliciesItem"));
    if (cards.isEmpty()) return false;
    auto* card = cards.first()->property("card").value<PolicyCardModel*>();
    return card && card->showsButton();
}

PolicyEntity osagoPolicy() {
    PolicyEntity p;
    p.id = 7001;
    p.product = QStringLiteral("VadEdode");
    p.productType = ProductType::vadEdode;
    p.object = QStringLiteral("Lada Vesta");
    p.prolong = true;
    return p;
}
} // namespace

class TestPolicyProlongFlow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { screen_test::setUp(QStringLiteral("ru")); }
    void init() { screen_test::failOnWarnings(); }

    void prolongPayAndReturnToRoot() {
        TestBackend server;
        TalkerService talker;
        talker.setEchoToStderr(false);
        LoopbackClient link(server, talker);
        VirtualClock clock;
        auto repo = std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(*link.dio));
        server.onSequence("POST", kRenew, {renewAnswer(true), renewAnswer(false)});
        server.onSequence("POST", kConfirm,
                          {TestBackend::json(QByteArray("{\"data\":{\"Answer\":{\"email_validation\":true}}}")),
                           TestBackend::json(QByteArray("{\"data\":{\"Answer\":{\"URLPayment\":\"") + kPayPage + "\"}}}")});
        server.on("GET", kPolicies, TestBackend::json(QByteArray("{\"data\":[]}")));

        ScreenApp app;
        std::shared_ptr<PoliciesRepository> shared = repo;
        locator().registerFactory<PoliciesRepository>([shared] { return shared; });
        PolicyScreens::setClock(&clock);
        registerAppScreens(app.screens);
        app.screens.registerScreen(RootRoute::name, test_support::standInScreen());
        // The home list's reload, as the app installs it.
        WebViewPayment::setReloadPolicies([shared] { detach(shared->fetchPoliciesList()); });
        QVERIFY(app.show());

        // The card's first request: the back office is still calculating.
        PolicyCubit list(repo, clock);
        waitForTask(list.fetchProlong(osagoPolicy()));
        QVERIFY(list.state().policyProlong.data && list.state().policyProlong.data->isRepeat());
        UserEntity user;
        user.email = QStringLiteral("ivan@example.ru");
        detach(app.router->push(PolicyProlongRoute({.userEntity = std::make_shared<const UserEntity>(user),
                                                    .policyEntity = std::make_shared<const PolicyEntity>(osagoPolicy()),
                                                    .policyCubit = &list})));
        QTRY_COMPARE(app.topName(), PolicyProlongRoute::name);
        QTRY_VERIFY(app.item(QStringLiteral("repeatProgress")));
        clock.advance(5s);
        QTRY_VERIFY(app.item(QStringLiteral("paymentBlock")));
        const auto renews = server.requestsTo(kRenew);
        QCOMPARE(renews.size(), 2);
        QCOMPARE(keysOf(renews[0]), (QStringList{"policy_id", "product"}));
        QCOMPARE(keysOf(renews[1]), (QStringList{"policy_id", "product", "agr_calc_only"}));
        for (const auto& r : renews) QCOMPARE(r.header("Authorization"), std::optional(QByteArray("Bearer user-token")));

        QTest::qWait(400);
        app.scrollToAndTap(QStringLiteral("prolongList"), QStringLiteral("payButton"));
        QTRY_COMPARE(app.topName(), PolicyConfirmationOfPurchaseRoute::name);
        QTRY_VERIFY(app.item(QStringLiteral("codeField")));
        QTest::qWait(400);
        QVERIFY(app.type(QStringLiteral("codeField"), QStringLiteral("4711")));
        app.tap(QStringLiteral("confirmButton"));
        QTRY_VERIFY(app.router->topPage() && app.router->topPage()->component() == AppWebViewPage::url());
        const auto confirms = server.requestsTo(kConfirm);
        QCOMPARE(confirms.size(), 2);
        QCOMPARE(keysOf(confirms[0]), (QStringList{"product", "type_pay", "email", "contract_id"}));
        QCOMPARE(keysOf(confirms[1]), (QStringList{"product", "type_pay", "email", "contract_id", "email_valid_code"}));
        for (const auto& r : confirms) QVERIFY(!r.hasHeader("Authorization"));
        QVERIFY(confirms[1].json().as_object().at("contract_id").is_string());

        auto* page = app.router->topPage()->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
        QVERIFY(page);
        QCOMPARE(page->url(), QUrl(QString::fromLatin1(kPayPage)));
        FakeWebPageBackend shop;
        shop.script = {QUrl(QString::fromLatin1(kPayPage)), QUrl(QStringLiteral("https://pay.example.ru/successful-payment"))};
        page->attach(&shop);
        QTRY_COMPARE(app.router->depth(), 1);
        QTRY_VERIFY(bannerTitled(translate(QStringLiteral("payment_was_successful"))));
        QTRY_VERIFY(server.requestsTo(kPolicies).size() >= 1);

        app.tearDown();
        WebViewPayment::setReloadPolicies({});
        PolicyScreens::setClock(nullptr);
    }

    void fromTheHomeTabBackToItsReloadedList() {
        TestBackend server;
        TalkerService talker;
        talker.setEchoToStderr(false);
        LogCapture logs;
        logs.watch(talker);
        LoopbackClient link(server, talker);
        // The debug HTTP log, after the token (so it sees the header too).
        link.dio->addInterceptor(std::make_shared<TalkerHttpLogger>(talker));
        InMemorySecureStorage storage;
        dms_test::CabinetSession cabinet(server);
        VirtualClock clock;
        server.setFallback(TestBackend::json(QByteArray("{\"data\":[]}")));
        server.on("GET", kPolicies, TestBackend::json(QByteArray(kPolicyList)));
        server.onSequence("POST", kRenew, {renewAnswer(true), renewAnswer(false)});
        server.onSequence("POST", kConfirm,
                          {TestBackend::json(QByteArray("{\"data\":{\"Answer\":{\"email_validation\":true}}}")),
                           TestBackend::json(QByteArray("{\"data\":{\"Answer\":{\"URLPayment\":\"") + kPayPage + "\"}}}")});
        auto session = std::make_shared<AuthGlobalCubit>(
            std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(link.client())), nullptr, *link.dio, storage, talker);
        std::shared_ptr<PoliciesRepository> repo =
            std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(*link.dio));
        auto main = std::make_shared<MainScreenCubit>(*session, *cabinet.session, *cabinet.lk, repo);
        session->onAuthorized(customer());

        // Made after the holders, so its pages go first.
        ScreenApp app;
        locator().registerSingleton<AuthGlobalCubit>(session);
        locator().registerSingleton<MainScreenCubit>(main);
        locator().registerSingleton<DmsAuthGlobalCubit>(
            std::shared_ptr<DmsAuthGlobalCubit>(cabinet.session.get(), [](DmsAuthGlobalCubit*) {}));
        locator().registerSingleton<AppConfig>(std::shared_ptr<AppConfig>(link.config.get(), [](AppConfig*) {}));
        locator().registerFactory<PoliciesRepository>([repo] { return repo; });
        PolicyScreens::setClock(&clock);
        // The app's own root page: no first-start flag to read, so its tabs show at once.
        registerAppScreens(app.screens);
        app.screens.registerScreen(RootRoute::name, RootScreenController::screenBinding());
        // A payment reloads the home tab's policies, as the app installs it.
        WebViewPayment::setReloadPolicies([] { locator().ref<MainScreenCubit>().reload(); });
        struct Restore {
            ~Restore() {
                WebViewPayment::setReloadPolicies({});
                PolicyScreens::setClock(nullptr);
            }
        } restore;
        QVERIFY(app.show());

        // The home tab lists the policy once the account's list has come.
        QVERIFY(pageOnTop(app, QStringLiteral("RootScreen")));
        QQuickItem* home = shownItem(topItem(app), QStringLiteral("MainScreen"));
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(!main->loading() && main->state().mainScreenState.hasData(), kLoadedWaitMs);
        QCOMPARE(main->state().allPolicies.size(), 1);
        const auto lists = server.requestsTo(kPolicies);
        QVERIFY(!lists.isEmpty());
        QCOMPARE(lists.last().header("Authorization"), std::optional(QByteArray("Bearer user-token")));
        QTRY_VERIFY_WITH_TIMEOUT(homeCardOffers(home), kLoadedWaitMs);
        pressStill(app, shownItem(shownItem(home, QStringLiteral("activeBlock")), QStringLiteral("expansionHeader")));
        QQuickItem* card = shownItem(shownItem(home, QStringLiteral("activeCards")), QStringLiteral("PoliciesItem"));
        QVERIFY(card);
        pressStill(app, shownItem(card, QStringLiteral("cardTitle")));

        // Its details offer the prolongation; the back office is still calculating.
        QTRY_COMPARE_WITH_TIMEOUT(app.topName(), PolicyDetailRoute::name, kLoadedWaitMs);
        QVERIFY(pageOnTop(app, QStringLiteral("PolicyDetailScreen")));
        pressStill(app, shownItem(topItem(app), QStringLiteral("noticeButton")));
        QTRY_COMPARE_WITH_TIMEOUT(app.topName(), PolicyProlongRoute::name, kLoadedWaitMs);
        QVERIFY(pageOnTop(app, QStringLiteral("PolicyProlongScreen")));
        QVERIFY(shownItem(topItem(app), QStringLiteral("repeatProgress")));
        // The answer carried no message: the home list still offers the policy.
        QVERIFY(main->state().allPolicies.first().prolong);
        QVERIFY(homeCardOffers(home));
        // One repeat, 5 s later on the page's clock.
        QTRY_VERIFY_WITH_TIMEOUT(clock.sleepers() > 0, kLoadedWaitMs);
        clock.advance(5s);
        QQuickItem* pay = shownItem(topItem(app), QStringLiteral("payButton"));
        QVERIFY(pay);
        const auto renews = server.requestsTo(kRenew);
        QCOMPARE(renews.size(), 2);
        QCOMPARE(keysOf(renews[0]), (QStringList{"policy_id", "product"}));
        QCOMPARE(keysOf(renews[1]), (QStringList{"policy_id", "product", "agr_calc_only"}));
        for (const auto& r : renews) QCOMPARE(r.header("Authorization"), std::optional(QByteArray("Bearer user-token")));

        // Paying asks for the e-mail code.
        pressStill(app, pay);
        QTRY_COMPARE_WITH_TIMEOUT(app.topName(), PolicyConfirmationOfPurchaseRoute::name, kLoadedWaitMs);
        QVERIFY(pageOnTop(app, QStringLiteral("PolicyConfirmationOfPurchaseScreen")));
        QVERIFY(screen_helpers::settled(shownItem(topItem(app), QStringLiteral("codeField"))));
        QVERIFY(app.type(QStringLiteral("codeField"), QStringLiteral("4711")));
        pressStill(app, shownItem(topItem(app), QStringLiteral("confirmButton")));
        QTRY_VERIFY_WITH_TIMEOUT(app.router->topPage() && app.router->topPage()->component() == AppWebViewPage::url(),
                                 kLoadedWaitMs);
        // The code page has closed: the payment page stands on the prolongation.
        QStringList stack;
        for (const RoutePage* p : app.router->pages()) stack << p->routeName();
        QCOMPARE(stack.size(), 4);
        QCOMPARE(stack.first(3), (QStringList{RootRoute::name, PolicyDetailRoute::name, PolicyProlongRoute::name}));
        const auto confirms = server.requestsTo(kConfirm);
        QCOMPARE(confirms.size(), 2);
        QCOMPARE(keysOf(confirms[1]), (QStringList{"product", "type_pay", "email", "contract_id", "email_valid_code"}));
        const boost::json::value body = confirms[1].json();
        const boost::json::object& sent = body.as_object();
        QCOMPARE(std::string(sent.at("email").as_string()), std::string("ivan@example.ru"));
        QCOMPARE(std::string(sent.at("email_valid_code").as_string()), std::string("4711"));
        for (const auto& r : confirms) QVERIFY(!r.hasHeader("Authorization"));

        // The shop reports success: back on the home tab, whose list is asked for again.
        auto* page = app.router->topPage()->properties().value(QStringLiteral("controller")).value<AppWebViewController*>();
        QVERIFY(page);
        const qsizetype listedBefore = server.requestsTo(kPolicies).size();
        FakeWebPageBackend shop;
        shop.script = {QUrl(QString::fromLatin1(kPayPage)), QUrl(QStringLiteral("https://pay.example.ru/successful-payment"))};
        page->attach(&shop);
        QTRY_COMPARE_WITH_TIMEOUT(app.router->depth(), 1, kLoadedWaitMs);
        QCOMPARE(app.topName(), RootRoute::name);
        QVERIFY(pageOnTop(app, QStringLiteral("RootScreen")));
        QTRY_VERIFY_WITH_TIMEOUT(bannerTitled(translate(QStringLiteral("payment_was_successful"))), kLoadedWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo(kPolicies).size(), listedBefore + 1, kLoadedWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!main->loading(), kLoadedWaitMs);
        // The server still offers it: the reloaded list does too.
        QCOMPARE(main->state().allPolicies.size(), 1);
        QVERIFY(main->state().allPolicies.first().prolong);
        QTRY_VERIFY_WITH_TIMEOUT(homeCardOffers(home), kLoadedWaitMs);
        QVERIFY(shownItem(shownItem(topItem(app), QStringLiteral("activeCards")), QStringLiteral("PoliciesItem")));
        app.screenshot(QStringLiteral("policy_prolong_paid_home"));
        app.tearDown();

        // The HTTP log wrote the list, the renewals and the confirmations; neither the holder's
        // name and birth date, the e-mail and its code, nor the token reached a log line.
        QVERIFY(logs.lines().filter(QStringLiteral("[http-response]")).size() >= 6);
        const QStringList leaks = logs.leaks({QStringLiteral("Петров Иван"), QStringLiteral("01.02.1980"),
                                              QStringLiteral("ivan@example.ru"), QStringLiteral("4711"),
                                              QStringLiteral("user-token")});
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join('\n')));
    }
};

QTEST_MAIN(TestPolicyProlongFlow)
#include "tst_policy_prolong_flow.moc"
