// A prolongation from end to end, offscreen against the loopback back end: the card's first
// request answers "still calculating", the prolongation page asks once more 5 s later and shows
// the new contract, paying asks for the e-mail code, the code page sends it, the payment page (fake
// engine) reports success: root page, banner, and the home policies are asked for again. What each
// request carried: the token on renew, never on agrConfirm; "agr_calc_only" only on the repeat.

#include "app/localization/localization.h"
#include "app/routing/app_routes.h"
#include "app/utils/detach.h"
#include "features/policies/data/policies_network_repository.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/policies/presentation/policy_screens.h"
#include "features/policies/presentation/web_view_payment.h"
#include "libs/app_web_view/app_web_view_controller.h"
#include "libs/talker_service/talker_service.h"
#include "tests/accounts/screen_app.h"
#include "tests/support/fake_web_page_backend.h"
#include "tests/support/loopback_client.h"
#include "tests/support/qml_warnings.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

using namespace account_screens;
using namespace std::chrono_literals;

namespace {
const QString kRenew = QStringLiteral("/api/v1/ais/renew");
const QString kConfirm = QStringLiteral("/api/v1/ais/agrConfirm");
const QString kPolicies = QStringLiteral("/api/v1/policies");
const char* const kPayPage = "https://pay.example.ru/form?id=55501";

TestBackend::Answer renewAnswer(bool isRepeat) {
    const QByteArray text = QByteArray("{\"fullData\":{\"Contract\":{\"ContractId\":\"55501\",\"ContractName\":\"XXX 0123456789\","
                                       "\"DateBeg\":\"01.01.2027\",\"DateEnd\":\"31.12.2027\"},"
                                       "\"Insurer\":{\"Fullname\":\"Петров Иван\",\"Birthday\":\"01.02.1980\"},"
                                       "\"Calc\":{\"PremiumSum\":\"7350\"}},\"isRepeat\":")
                            + (isRepeat ? "true" : "false") + "}";
    return TestBackend::json(text);
}

QStringList keysOf(const TestBackend::Request& r) {
    QStringList out;
    const boost::json::value body = r.json();
    for (const auto& kv : body.as_object()) out << QString::fromStdString(std::string(kv.key()));
    return out;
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
        app.screens.registerScreen(RootRoute::name, ScreenRegistry::notAvailableYetScreen());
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
        shop.script = {QUrl(QString::fromLatin1(kPayPage)), QUrl(QStringLiteral("https://shop.example.ru/successful-payment"))};
        page->attach(&shop);
        QTRY_COMPARE(app.router->depth(), 1);
        QTRY_VERIFY(bannerTitled(translate(QStringLiteral("payment_was_successful"))));
        QTRY_VERIFY(server.requestsTo(kPolicies).size() >= 1);

        app.tearDown();
        WebViewPayment::setReloadPolicies({});
        PolicyScreens::setClock(nullptr);
    }
};

QTEST_MAIN(TestPolicyProlongFlow)
#include "tst_policy_prolong_flow.moc"
