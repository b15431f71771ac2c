// The policy card and details, the change request and the insured-event report: the card's and
// the notice's decisions (plate, button, bar, end date), their reactions to a prolongation answer
// of their own policy, the information rows, the policy document (checked and opened at the same
// https address on the server's host, else the warning), the forms' requests on the loopback back
// end and what a sent or failed request leads to; then every screen offscreen, failing on any QML
// warning, with a screenshot each.

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/app_platform_profile.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/app_auto_router.h"
#include "features/policies/policies_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/di/service_locator.h"
#include "features/auth/data/auth_network_repository.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/policies/data/policies_api.h"
#include "features/policies/data/policies_network_repository.h"
#include "features/policies/domain/policy_request_cubits.h"
#include "features/policies/presentation/policy_card_model.h"
#include "features/policies/presentation/policy_detail_model.h"
#include "features/policies/presentation/policy_request_forms.h"
#include "tests/dms/dms_fixture.h"
#include "tests/osago_flow/screen_helpers.h"
#include "tests/support/answer_later.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_client.h"
#include "tests/support/policy_list_repository.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/test_backend.h"
#include "tests/support/tls_test_server.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"
#include "tests/support/stand_in_screen.h"

#include <QCoroTimer>
#include <QSslConfiguration>
#include <QtTest>

#include <deque>

namespace {
// Looks up a translation by its Latin-1 key in the current locale; expectations built with it
// follow the locale the code under test sees.
QString t(const char* key) { return translate(QString::fromLatin1(key)); }

// The newest snack bar, or null if there is none or the last item is of another type; tests read
// it only after checking that the count went up.
TopSnackBarEntry* lastSnackBar() {
    const auto items = OverlayService::instance().snackBars()->items();
    return items.isEmpty() ? nullptr : qobject_cast<TopSnackBarEntry*>(items.last());
}
// Snack bars stay while the test runs, so tests compare the count before and after an action
// rather than an absolute number.
int snackBarCount() { return OverlayService::instance().snackBars()->rowCount(); }

// An offered (prolong true), active (status 1) policy with no payment fields. The caps-locked name
// and holder let tests check how cards re-case them.
PolicyEntity policy(qint64 id, bool prolong = true, qint64 status = 1) {
    PolicyEntity p;
    p.id = id;
    p.product = QStringLiteral("AgrSberNs");
    p.productType = ProductType::agrSberNs;
    p.name = QStringLiteral("ЗАЩИТА ЗДОРОВЬЯ");
    p.number = QStringLiteral("001234-567-890123");
    p.user = QStringLiteral("ИВАНОВ Иван");
    p.beginDate = QStringLiteral("01.03.2025");
    p.endDate = QStringLiteral("28.02.2026");
    p.status = status;
    p.prolong = prolong;
    return p;
}

// A prolongation answer of the standard kind. A non-empty message is shown as a snack bar; an
// empty one makes the cards open the prolongation page.
PoliciesProlongEntity answer(const QString& message) {
    PoliciesProlongStandard s;
    s.message = message;
    s.premiumSum = QStringLiteral("1500");
    return PoliciesProlongEntity{s};
}

// Prolongation answers from a script, each held until the test releases it.
class ScriptedPolicies : public PolicyListRepository {
public:
    // Answers in call order, one per prolongPolicy call; a nullopt entry, or an empty queue, makes
    // that call throw.
    std::deque<std::optional<PoliciesProlongEntity>> answers; // nullopt: fails
    // Counts every call, including ones that fail.
    int prolongCalls = 0;
    // When held, each call clears release on entry and then polls every 5 ms until the test sets
    // release, so release has to be set after the tap that started the call.
    bool held = false;
    bool release = false;

    // Answers asynchronously with an empty list.
    QCoro::Task<QList<PolicyEntity>> fetchPoliciesList(std::shared_ptr<CancelToken> = nullptr) override {
        co_await test_support::answerLater();
        co_return {};
    }
    // The answer is taken from the queue before any hold, so calls receive answers in the order
    // they started.
    QCoro::Task<PoliciesProlongEntity> prolongPolicy(bool, PolicyEntity) override {
        ++prolongCalls;
        std::optional<PoliciesProlongEntity> a;
        if (!answers.empty()) {
            a = answers.front();
            answers.pop_front();
        }
        if (held) {
            release = false;
            while (!release) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        }
        co_await test_support::answerLater();
        // The thrown message is the text the error snack bar tests expect.
        if (!a) throw AppException(AppException::Fields{.message = QStringLiteral("Сервер недоступен")});
        co_return *a;
    }
    // The payment calls answer with empty entities; makeChanges answers true.
    QCoro::Task<PoliciesPaymentEntity> fetchAgrConfirm(PolicyConfirmRequestModel) override {
        co_await test_support::answerLater();
        co_return {};
    }
    QCoro::Task<PoliciesPaymentEntity> getAgrPayment(PolicyAgrPaymentModel) override {
        co_await test_support::answerLater();
        co_return {};
    }
    QCoro::Task<bool> makeChanges(QString, PolicyEntity, UserEntity) override {
        co_await test_support::answerLater();
        co_return true;
    }
};

// The account session and the home list over the loopback back end, with a logged-in user.
struct Home {
    // Declaration order is construction order: link needs server and talker, cabinet needs server,
    // session needs link, storage and talker, and main needs session, cabinet and repository.
    TestBackend server;
    TalkerService talker;
    InMemorySecureStorage storage;
    LoopbackClient link{server, talker};
    dms_test::CabinetSession cabinet{server};
    std::shared_ptr<AuthGlobalCubit> session = std::make_shared<AuthGlobalCubit>(
        std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(link.client())), nullptr, *link.dio, storage, talker);
    // The real network repository over the loopback server, shared by main and by tests that send
    // forms.
    std::shared_ptr<PoliciesRepository> repository =
        std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(*link.dio));
    MainScreenCubit main{*session, *cabinet.session, *cabinet.lk, repository};

    Home() {
        talker.setEchoToStderr(false);
        // Any route without its own handler answers with an empty data list, so the home load and
        // unrelated requests succeed with nothing in them.
        server.setFallback(TestBackend::json(QByteArray("{\"data\":[]}")));
        UserEntity u;
        u.id = QStringLiteral("42");
        u.firstname = QStringLiteral("Иван");
        u.lastname = QStringLiteral("Иванов");
        u.patronymic = QStringLiteral("Петрович");
        u.email = QStringLiteral("ivan@example.ru");
        u.phoneNumber = QStringLiteral("+7 (900) 123-45-67");
        u.policy = QStringLiteral("001234-567-890123");
        // The token the change request must send as "Bearer user-token".
        u.apiToken = QStringLiteral("user-token");
        session->onAuthorized(u);
        // The log-in starts a load of the home list: let it end, so its answer lands before the test's
        // own changes to the list, as it does for a customer who opened the home tab.
        QTest::qWaitFor([this] { return main.state().mainScreenState.connectionState == ConnectionState::done; });
    }
};

// The pages this feature opens but does not build stand in as plain pages.
void plainNeighbours(ScreenRegistry& screens) {
    for (const QString& name : {RootRoute::name, PolicyProlongRoute::name, PolicyNextPaymentRoute::name})
        screens.registerScreen(name, test_support::standInScreen());
}

// The app's route table without a window: pages are built, nothing is drawn.
struct Headless {
    // A registry and a router with no window: pushes build pages, nothing is drawn.
    ScreenRegistry screens;
    AppAutoRouter router{&screens};
    Headless() {
        registerAppScreens(screens);
        plainNeighbours(screens);
        // After start the root route is on top, which is the RootRoute the tests compare with.
        router.start();
    }
    // The name of the top route, or an empty string when no page is on the stack.
    QString top() const { return router.topPage() ? router.topPage()->routeName() : QString(); }
};

// The fixed "now" for the card and detail decisions: 15 January 2026 at noon.
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0));
} // namespace

class TestPolicyCardScreens : public QObject {
    Q_OBJECT
    std::shared_ptr<RecordingLauncher> m_launcher;
    // The windowed router for the offscreen screen tests; closed after each test.
    screen_helpers::RouterWindow m_app;
    VirtualClock m_overlayClock; // banners stay until the test ends

    // Screens built by the router fetch their repository and configuration from the locator. The
    // factory hands out this one repository on every request, and the prod configuration takes
    // baseUrl as its API root.
    void registerRepository(std::shared_ptr<PoliciesRepository> repository, const QString& baseUrl) {
        locator().registerFactory<PoliciesRepository>([repository]() { return repository; });
        AppSettings s = AppSettings::fromBuild();
        s.prodApiRoot = baseUrl;
        locator().registerSingleton<AppConfig>(std::shared_ptr<AppConfig>(AppConfig::prod(s)));
    }

private slots:
    void initTestCase() {
        // The overlay clock is set once for the whole run, so snack bars do not expire in the
        // middle of a test.
        screen_test::setUp();
        OverlayService::instance().setClock(&m_overlayClock);
    }
    void init() {
        // Each test fails on any QML warning.
        screen_test::failOnWarnings();
        locator().reset();
        // Snack bars from a previous test are cleared so counts start fresh.
        OverlayService::instance().dismissAll();
        m_launcher = std::make_shared<RecordingLauncher>();
        // Every address the app opens goes to the recording launcher instead of the system.
        RoutingUtils::setLauncher(m_launcher);
    }
    void cleanup() {
        m_app.close();
        locator().reset();
        OverlayService::instance().dismissAll();
        // Puts back the Russian locale that cardTexts switches away from.
        Localization::instance().setLocale(QStringLiteral("ru"));
    }

    // ---- the card's decisions ----------------------------------------------------------------
    void card_data() {
        // Inputs: payment sum and date, the offer flag, the status, an unpaid count, and the card
        // options isProlong and isShowPaymentButton. Expected: the plate's translation key,
        // whether the button shows and its label key, whether the progress bar shows, and its
        // width.
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("prolong");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("unpaidCard");
        QTest::addColumn<bool>("isProlong");
        QTest::addColumn<bool>("isShowPaymentButton");
        QTest::addColumn<QString>("plate");   // translation key, "" for none
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<double>("barWidth");
        // Sum and date together give the payment plate and a pay button, even with no offer.
        QTest::newRow("next payment without offer") << "1200" << "01.06.2026" << false << 1 << false << true << true
                                                    << "make_payment_before" << true << "pay" << true << 192.0;
        // A sum without a date is not a next payment: no plate, and with no offer no button
        // either.
        QTest::newRow("only the sum: no next payment") << "1200" << "" << false << 1 << false << true << true << "" << false
                                                       << "prolong" << true << 192.0;
        QTest::newRow("offer, active") << "" << "" << true << 1 << false << true << true << "" << true << "prolong" << true << 192.0;
        // Status 2 turns the label into buy and hides the bar.
        QTest::newRow("offer, status 2: buy, no bar") << "" << "" << true << 2 << false << true << true << "" << true << "buy"
                                                      << false << 192.0;
        // isProlong false hides the prolongation button, but a next payment below still shows pay.
        QTest::newRow("offer on a card without prolongation") << "" << "" << true << 1 << false << false << true << "" << false
                                                              << "prolong" << true << 192.0;
        QTest::newRow("next payment on a card without prolongation") << "1" << "d" << false << 1 << false << false << true
                                                                     << "make_payment_before" << true << "pay" << true << 192.0;
        // A details card (isShowPaymentButton false) has no button at all; across these rows it is
        // also the only kind with the wider bar.
        QTest::newRow("details card: never a button, full bar") << "1" << "d" << true << 1 << false << true << false
                                                                << "make_payment_before" << false << "pay" << true << 311.0;
        // An unpaid count gives the not_paid plate, the buy label, no button and no bar.
        QTest::newRow("unpaid medical card") << "" << "" << false << 0 << true << true << true << "not_paid" << false << "buy"
                                             << false << 192.0;
    }
    void card() {
        QFETCH(QString, sum);
        QFETCH(QString, date);
        QFETCH(bool, prolong);
        QFETCH(int, status);
        QFETCH(bool, unpaidCard);
        QFETCH(bool, isProlong);
        QFETCH(bool, isShowPaymentButton);
        QFETCH(QString, plate);
        QFETCH(bool, button);
        QFETCH(QString, label);
        QFETCH(bool, bar);
        QFETCH(double, barWidth);
        PolicyEntity p = policy(1, prolong, status);
        p.paymentSum = sum;
        p.paymentDate = date;
        // Any value in countIsUnpaid marks the policy unpaid.
        if (unpaidCard) p.countIsUnpaid = 2;
        PolicyCardModel card(p, {.isProlong = isProlong, .isShowIcForward = true, .isShowPaymentButton = isShowPaymentButton},
                             {}, kNow);
        // plateKey is static and decides from the policy alone; the instance's plateText is empty
        // exactly when there is no key.
        QCOMPARE(PolicyCardModel::plateKey(p), plate);
        QCOMPARE(card.plateText().isEmpty(), plate.isEmpty());
        QCOMPARE(card.showsButton(), button);
        // The label is compared even when the button is hidden.
        QCOMPARE(card.buttonText(), t(label.toLatin1().constData()));
        QCOMPARE(card.showsProgress(), bar);
        QCOMPARE(card.progressWidth(), barWidth);
    }

    void cardTexts() {
        PolicyEntity p = policy(1);
        p.paymentSum = QStringLiteral("1 200");
        p.paymentDate = QStringLiteral("01.06.2026");
        p.endDate = QStringLiteral("5.3.2026");
        PolicyCardModel card(p, {}, {}, kNow);
        // The title raises the first letter and lowers the rest; the holder is re-cased word by
        // word.
        QCOMPARE(card.title(), QStringLiteral("Защита здоровья"));
        QCOMPARE(card.holder(), QStringLiteral("Иванов Иван"));
        QCOMPARE(card.numberText(), QStringLiteral("№ 001234-567-890123"));
        // An end date with a one-digit day and month is read and shown with two digits and the
        // month's name.
        QCOMPARE(card.endText(), QString::fromUtf8("до 05 Марта 2026 г."));
        QVERIFY(card.plateText().contains(QStringLiteral("1 200")));
        QVERIFY(card.plateText().contains(QStringLiteral("01.06.2026")));
        // The plate's template has both values filled in, with no placeholder left over.
        QVERIFY(!card.plateText().contains(QLatin1Char('{')));
        // An end date the formatter cannot read is shown as it came.
        p.endDate = QStringLiteral("2026-03-05");
        // The static form takes the locale explicitly; an unreadable date is wrapped in the same
        // words without reformatting.
        QCOMPARE(PolicyCardModel::endText(p, QStringLiteral("ru")), QString::fromUtf8("до 2026-03-05 г."));
        Localization::instance().setLocale(QStringLiteral("en"));
        // The model reads the locale when it is built, so this one is built after the switch to
        // English.
        PolicyCardModel english(policy(1), {}, {}, kNow);
        QCOMPARE(english.endText(), QStringLiteral("until 28 February 2026 y."));
    }

    // The share of the term passed at now, between 0 and 1. For 05.01 to 25.01 (20 days) with now
    // at midnight on 15.01, 10 days have passed: 10 / 20 = 0.5. For 10.01 to 30.01, 5 of 20 days:
    // 0.25.
    void progress_data() {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<double>("share");
        const QDateTime midday(QDate(2026, 1, 15), QTime(0, 0));
        QTest::newRow("half passed") << "05.01.2026" << "25.01.2026" << midday << 0.5;
        QTest::newRow("a quarter passed") << "10.01.2026" << "30.01.2026" << midday << 0.25;
        // Before the beginning the share is 0, after the end it is 1, and with an unreadable end
        // it is 0.
        QTest::newRow("not begun") << "20.01.2026" << "30.01.2026" << midday << 0.0;
        QTest::newRow("over") << "01.01.2025" << "01.01.2026" << midday << 1.0;
        QTest::newRow("unreadable end") << "01.01.2026" << "soon" << midday << 0.0;
    }
    void progress() {
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(QDateTime, now);
        QFETCH(double, share);
        PolicyEntity p = policy(1);
        p.beginDate = begin;
        p.endDate = end;
        QCOMPARE(PolicyCardModel::progressOf(p, now), share);
    }

    // ---- the card's button -------------------------------------------------------------------
    void cardReactsToItsOwnPolicyOnly() {
        Home home;
        Headless nav;
        // Two cards share one holder; the script answers with a message, then no message, then a
        // failure, in that order, each held until released.
        auto scripted = std::make_shared<ScriptedPolicies>();
        scripted->held = true;
        scripted->answers = {answer(QStringLiteral("Полис уже продлён")), answer(QString()), std::nullopt};
        VirtualClock clock;
        PolicyCubit shared(scripted, clock);
        const PolicyScreenLinks links{&shared, &nav.router, &home.main, home.session.get()};
        PolicyCardModel first(policy(1), {}, links, kNow);
        PolicyCardModel second(policy(2), {}, links, kNow);

        // A message: shown, and the home list no longer offers the policy.
        first.tapButton();
        // Only the tapped card waits, though the holder is shared.
        QVERIFY(first.buttonWaiting());
        QVERIFY(!second.buttonWaiting());
        const int before = snackBarCount();
        scripted->release = true;
        QTRY_VERIFY(!first.buttonWaiting());
        QCOMPARE(snackBarCount(), before + 1);
        QCOMPARE(lastSnackBar()->kind(), QStringLiteral("complete"));
        QCOMPARE(lastSnackBar()->title(), QStringLiteral("Полис уже продлён"));
        // The home list was empty after the log-in; the message adds this policy to it with the
        // offer withdrawn, while every other policy keeps its offer.
        QVERIFY(!home.main.state().allPolicies.isEmpty());
        for (const auto& p : home.main.state().allPolicies) QCOMPARE(p.prolong, p.id != 1);
        // A message does not navigate.
        QCOMPARE(nav.top(), QStringLiteral("RootRoute"));

        // No message: the prolongation opens for this policy, with the list's holder and the user.
        second.tapButton();
        scripted->release = true;
        QTRY_COMPARE(nav.top(), QStringLiteral("PolicyProlongRoute"));
        // The prolongation page receives the tapped card's policy, the shared holder and the
        // logged-in user.
        const auto* args = nav.router.topPage()->route().args<PolicyProlongRouteArgs>();
        QVERIFY(args);
        QCOMPARE(args->policyEntity.get()->id, qint64(2));
        QCOMPARE(args->policyCubit.get().get(), &shared);
        QCOMPARE(args->userEntity.get()->firstname, QStringLiteral("Иван"));
        QCOMPARE(snackBarCount(), before + 1); // the first card stayed quiet
        // Back to the root, so the failure below can check that nothing navigated.
        nav.router.pop();

        // A failure: its message.
        first.tapButton();
        scripted->release = true;
        // The third answer fails: an error snack bar carries the thrown message and no page opens.
        QTRY_COMPARE(snackBarCount(), before + 2);
        QCOMPARE(lastSnackBar()->kind(), QStringLiteral("error"));
        QCOMPARE(lastSnackBar()->title(), QStringLiteral("Сервер недоступен"));
        QCOMPARE(nav.top(), QStringLiteral("RootRoute"));
    }

    // The same policy on the home tab and on its group's full list: both cards share the list's
    // holder. One tap asks once and its answer is handled once; a tap on the other card while the
    // request runs asks nothing.
    void oneProlongationPerPolicy_data() {
        // Selects which of the three outcomes the single scripted answer gives.
        QTest::addColumn<int>("kind"); // 0 message, 1 no message, 2 failure
        QTest::newRow("message") << 0;
        QTest::newRow("no message") << 1;
        QTest::newRow("failure") << 2;
    }
    void oneProlongationPerPolicy() {
        QFETCH(int, kind);
        Home home;
        Headless nav;
        auto scripted = std::make_shared<ScriptedPolicies>();
        scripted->held = true;
        if (kind == 0) scripted->answers = {answer(QStringLiteral("Полис уже продлён"))};
        else if (kind == 1) scripted->answers = {answer(QString())};
        else scripted->answers = {std::nullopt};
        VirtualClock clock;
        PolicyCubit shared(scripted, clock);
        const PolicyScreenLinks links{&shared, &nav.router, &home.main, home.session.get()};
        PolicyCardModel onHome(policy(1), {}, links, kNow);
        PolicyCardModel onFullList(policy(1), {}, links, kNow);
        const int before = snackBarCount();

        onFullList.tapButton();
        // Both cards show waiting, since they show one policy on one holder.
        QVERIFY(onHome.buttonWaiting() && onFullList.buttonWaiting());
        onHome.tapButton();
        // Taps while the request runs must start nothing new.
        onFullList.tapButton();
        scripted->release = true;
        QTRY_VERIFY(!onFullList.buttonWaiting());
        // Leaves time for a second request or a second handling to show up after waiting ends.
        QTest::qWait(100);
        QCOMPARE(scripted->prolongCalls, 1);
        // The prolongation page is pushed once, not once per card, so the depth is 2 only in the
        // no-message case.
        QCOMPARE(nav.router.depth(), kind == 1 ? 2 : 1);
        QCOMPARE(nav.top(), kind == 1 ? QStringLiteral("PolicyProlongRoute") : QStringLiteral("RootRoute"));
        // The message and the failure each give one snack bar; opening the page gives none.
        QCOMPARE(snackBarCount(), before + (kind == 1 ? 0 : 1));
        if (kind == 1) nav.router.pop();
    }

    void cardWithNextPaymentOpensThePayment() {
        Headless nav;
        auto scripted = std::make_shared<ScriptedPolicies>();
        VirtualClock clock;
        PolicyCubit shared(scripted, clock);
        PolicyEntity p = policy(3, false);
        p.paymentSum = QStringLiteral("900");
        p.paymentDate = QStringLiteral("01.02.2026");
        // No home list and no session: the payment path needs only the holder and the router.
        PolicyCardModel card(p, {}, {&shared, &nav.router, nullptr, nullptr}, kNow);
        card.tapButton();
        QTRY_COMPARE(nav.top(), QStringLiteral("PolicyNextPaymentRoute"));
        const auto* args = nav.router.topPage()->route().args<PolicyNextPaymentRouteArgs>();
        QCOMPARE(args->policiesEntity.get()->id, qint64(3));
        QCOMPARE(args->policyCubit.get().get(), &shared);
        // Paying does not ask for a prolongation.
        QCOMPARE(scripted->prolongCalls, 0);
    }

    // ---- the details -------------------------------------------------------------------------
    void infoRows_data() {
        // Status 0 reads as archive, 1 and 2 as active; without a number its row is dropped, 6
        // rows becoming 5.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<int>("rows");
        QTest::newRow("archive") << 0 << "001" << "archive_policy" << 6;
        QTest::newRow("status 2 is active") << 2 << "001" << "active_policy" << 6;
        QTest::newRow("no number: its row goes") << 1 << "" << "active_policy" << 5;
    }
    void infoRows() {
        QFETCH(int, status);
        QFETCH(QString, number);
        QFETCH(QString, statusText);
        QFETCH(int, rows);
        PolicyEntity p = policy(1, false, status);
        p.number = number;
        const auto list = PolicyDetailModel::infoRows(p);
        QCOMPARE(list.size(), rows);
        // The first row is the holder, re-cased as on the card.
        QCOMPARE(list.first().caption, t("policy_holder"));
        QCOMPARE(list.first().value, QStringLiteral("Иванов Иван"));
        bool statusSeen = false;
        for (const auto& r : list) {
            // No row is shown with an empty value.
            QVERIFY(!r.value.isEmpty());
            if (r.caption == t("status")) statusSeen = r.value == t(statusText.toLatin1().constData());
            if (r.caption == t("product")) QCOMPARE(r.value, QStringLiteral("Защита здоровья"));
        }
        QVERIFY(statusSeen);
    }

    // The document block shows only on Android and iOS, with a link, and with a beginning at most
    // 365 days before now; the gap before it shows under the same link and date rules on any
    // platform.
    void documentBlock_data() {
        QTest::addColumn<int>("platform"); // PlatformKind
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("block");
        QTest::addColumn<bool>("gap");
        QTest::newRow("android") << int(PlatformKind::android) << "01.03.2025" << "/p.pdf" << true << true;
        QTest::newRow("ios") << int(PlatformKind::ios) << "01.03.2025" << "/p.pdf" << true << true;
        QTest::newRow("elsewhere: the gap only") << int(PlatformKind::other) << "01.03.2025" << "/p.pdf" << false << true;
        QTest::newRow("no link") << int(PlatformKind::android) << "01.03.2025" << "" << false << false;
        // With now on 15.01.2026, 14.01.2025 is 366 days back and is hidden, while 15.01.2025 at
        // 365 days is shown.
        QTest::newRow("begun over a year ago") << int(PlatformKind::android) << "14.01.2025" << "/p.pdf" << false << false;
        QTest::newRow("365 days ago") << int(PlatformKind::android) << "15.01.2025" << "/p.pdf" << true << true;
        // A beginning the model cannot read hides both.
        QTest::newRow("unreadable begin") << int(PlatformKind::android) << "2025-03-01" << "/p.pdf" << false << false;
    }
    void documentBlock() {
        QFETCH(int, platform);
        QFETCH(QString, begin);
        QFETCH(QString, link);
        QFETCH(bool, block);
        QFETCH(bool, gap);
        // The platform is overridden for this scope only.
        AppPlatformProfile::Override profile{PlatformKind(platform)};
        PolicyEntity p = policy(1);
        p.beginDate = begin;
        p.policyDownloadUrl = link;
        VirtualClock clock(kNow);
        PolicyCubit own(std::make_shared<ScriptedPolicies>(), clock);
        PolicyDetailModel model(p, own, {}, QUrl(QStringLiteral("https://lk.example.ru")), clock);
        QCOMPARE(model.showsDocuments(), block);
        QCOMPARE(model.showsDocumentGap(), gap);
    }

    // The document is asked for (HEAD) and opened at one address: the link resolved against the
    // server's base URL, https on that host only.
    void document_data() {
        QTest::addColumn<QString>("link");   // "%1": the server's own address
        QTest::addColumn<QString>("asked");  // path of the HEAD, "" for none
        QTest::addColumn<bool>("opened");
        QTest::newRow("relative path") << "/files/7001.pdf" << "/files/7001.pdf" << true;
        QTest::newRow("absolute on the host") << "%1/files/7001.pdf" << "/files/7001.pdf" << true;
        QTest::newRow("missing document") << "/files/gone.pdf" << "/files/gone.pdf" << false;
        QTest::newRow("another host") << "https://evil.example.com/files/7001.pdf" << "" << false;
        QTest::newRow("plain http on the host") << "http://127.0.0.1/files/7001.pdf" << "" << false;
    }
    void document() {
        QFETCH(QString, link);
        QFETCH(QString, asked);
        QFETCH(bool, opened);
        // A local HTTPS server with one document that exists and one that answers 404.
        TlsTestServer tls;
        QVERIFY2(tls.isReady(), qPrintable(tls.failure()));
        tls.on(QStringLiteral("/files/7001.pdf"), {200, "application/pdf", "", {}});
        tls.on(QStringLiteral("/files/gone.pdf"), {404, "text/plain", "", {}});
        // The server's certificate is added to the process-wide default SSL configuration so the
        // client accepts its connection; the change stays in place for the rest of the run.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificate(tls.certificate());
        QSslConfiguration::setDefaultConfiguration(ssl);
        TalkerService talker;
        talker.setEchoToStderr(false);
        // The base is written without a trailing slash so that "%1/files/..." and base + path both
        // form a single slash.
        const QString base = tls.url(QString()).toString(QUrl::StripTrailingSlash);
        LoopbackClient link2(QUrl(base), talker);
        auto repository = std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(*link2.dio));
        VirtualClock clock(kNow);
        PolicyCubit own(repository, clock);
        PolicyEntity p = policy(1);
        // %1 in the row becomes the server's own address.
        p.policyDownloadUrl = QString(link).replace(QStringLiteral("%1"), base);
        PolicyDetailModel model(p, own, {}, QUrl(base), clock);
        const int before = snackBarCount();
        // The check and the opening run to the end before anything is compared.
        waitForTask(model.checkAndOpenDocument());
        // A HEAD is sent only for links on the server's host over https; other links are refused
        // before any request is made.
        QCOMPARE(tls.requestedPaths(), asked.isEmpty() ? QStringList{} : QStringList{asked});
        // The document request carries no Authorization value.
        if (!asked.isEmpty()) QCOMPARE(tls.requestHeaders("Authorization"), QList<QByteArray>{QByteArray()});
        if (opened) {
            // Relative and absolute links open the same resolved address.
            QCOMPARE(m_launcher->launched, QStringList{base + asked});
            QCOMPARE(snackBarCount(), before);
        } else {
            QVERIFY(m_launcher->launched.isEmpty());
            // A refused or missing document gives one warning snack bar with these title and
            // subtitle keys.
            QCOMPARE(snackBarCount(), before + 1);
            QCOMPARE(lastSnackBar()->kind(), QStringLiteral("warning"));
            QCOMPARE(lastSnackBar()->title(), t("war_policy_not_available"));
            QCOMPARE(lastSnackBar()->subtitle(), t("war_policy_not_available_subtitle"));
        }
    }

    void noticeProlongsThenGoes() {
        Home home;
        Headless nav;
        auto scripted = std::make_shared<ScriptedPolicies>();
        scripted->held = true;
        scripted->answers = {answer(QString())};
        VirtualClock clock(kNow);
        PolicyCubit list(scripted, clock);
        // The screen's own holder starts from the list holder's state but is a separate object.
        PolicyCubit own(scripted, clock, list.state());
        PolicyDetailModel model(policy(1), own, {&list, &nav.router, &home.main, home.session.get()},
                                QUrl(QStringLiteral("https://lk.example.ru")), clock);
        // An offered policy shows the notice with the prolong button.
        QVERIFY(model.showsNotice());
        QCOMPARE(model.noticeText(), t("policy_expires_extend_it"));
        QCOMPARE(model.noticeButtonText(), t("prolong"));
        model.noticeAction();
        // The notice waits while the held answer is pending.
        QVERIFY(model.noticeWaiting());
        scripted->release = true;
        // No message: the prolongation opens with the screen's own holder.
        QTRY_COMPARE(nav.top(), QStringLiteral("PolicyProlongRoute"));
        // The screen's own holder, not the list's, goes with the prolongation page.
        QCOMPARE(nav.router.topPage()->route().args<PolicyProlongRouteArgs>()->policyCubit.get().get(), &own);
        // Without a message the policy is still offered: the home list gets no "not offered" copy
        // and the notice stays until the prolongation closes.
        QTRY_VERIFY(!model.noticeWaiting());
        QVERIFY(model.showsNotice());
        // The home list still has nothing in it, since no withdrawn copy was added.
        QVERIFY(home.main.state().allPolicies.isEmpty());
        QCOMPARE(list.state().policyProlong.connectionState, ConnectionState::none); // the list's holder untouched
        nav.router.pop();
        // Closing the prolongation page hides the notice.
        QTRY_VERIFY(!model.showsNotice());
    }

    // The notice's other answers: a message withdraws the offer on the home list and the notice
    // goes; a failure shows its message and keeps both for another try.
    void noticeAnswerDecidesTheOffer_data() {
        QTest::addColumn<bool>("failed");
        QTest::newRow("message") << false;
        QTest::newRow("failure") << true;
    }
    void noticeAnswerDecidesTheOffer() {
        QFETCH(bool, failed);
        Home home;
        Headless nav;
        auto scripted = std::make_shared<ScriptedPolicies>();
        // Not held: the answer arrives on its own after the call.
        if (failed) scripted->answers = {std::nullopt};
        else scripted->answers = {answer(QStringLiteral("Полис уже продлён"))};
        VirtualClock clock(kNow);
        PolicyCubit list(scripted, clock);
        PolicyCubit own(scripted, clock, list.state());
        PolicyDetailModel model(policy(1), own, {&list, &nav.router, &home.main, home.session.get()},
                                QUrl(QStringLiteral("https://lk.example.ru")), clock);
        const int before = snackBarCount();
        model.noticeAction();
        QTRY_VERIFY(!model.noticeWaiting());
        QTRY_COMPARE(snackBarCount(), before + 1);
        QCOMPARE(lastSnackBar()->kind(), failed ? QStringLiteral("error") : QStringLiteral("complete"));
        QCOMPARE(nav.top(), QStringLiteral("RootRoute"));
        // A message hides the notice; a failure keeps it for another try.
        QCOMPARE(model.showsNotice(), failed);
        if (failed) {
            QVERIFY(home.main.state().allPolicies.isEmpty());
        } else {
            // The message adds one copy of the policy, with its offer withdrawn, to the home list.
            QCOMPARE(home.main.state().allPolicies.size(), 1);
            QVERIFY(!home.main.state().allPolicies.first().prolong);
        }
    }

    void noticeClosedProlongationHidesIt() {
        Headless nav;
        auto scripted = std::make_shared<ScriptedPolicies>();
        scripted->answers = {answer(QString())};
        VirtualClock clock(kNow);
        PolicyCubit own(scripted, clock);
        PolicyDetailModel model(policy(1), own, {nullptr, &nav.router, nullptr, nullptr},
                                QUrl(QStringLiteral("https://lk.example.ru")), clock);
        // A request started elsewhere on this holder (the notice's own one hides it regardless).
        waitForTask(own.fetchProlong(policy(1)));
        QTRY_COMPARE(nav.top(), QStringLiteral("PolicyProlongRoute"));
        // The notice stays while the page is open and goes once it is closed.
        QVERIFY(model.showsNotice());
        nav.router.pop();
        QTRY_VERIFY(!model.showsNotice());
    }

    void noticeWithNextPaymentStays() {
        Headless nav;
        auto scripted = std::make_shared<ScriptedPolicies>();
        VirtualClock clock(kNow);
        PolicyCubit list(scripted, clock);
        PolicyCubit own(scripted, clock);
        // No offer, but a next payment: the notice offers to pay and names the sum.
        PolicyEntity p = policy(4, false);
        p.paymentSum = QStringLiteral("900");
        p.paymentDate = QStringLiteral("01.02.2026");
        PolicyDetailModel model(p, own, {&list, &nav.router, nullptr, nullptr}, QUrl(QStringLiteral("https://lk.example.ru")),
                                clock);
        QVERIFY(model.showsNotice());
        QCOMPARE(model.noticeButtonText(), t("make_a_payment"));
        QVERIFY(model.noticeText().contains(QStringLiteral("900")));
        model.noticeAction();
        QTRY_COMPARE(nav.top(), QStringLiteral("PolicyNextPaymentRoute"));
        // The list's holder travels on, not the screen's.
        QCOMPARE(nav.router.topPage()->route().args<PolicyNextPaymentRouteArgs>()->policyCubit.get().get(), &list);
        // Paying asks for no prolongation, and the notice stays after the page opens.
        QCOMPARE(scripted->prolongCalls, 0);
        QVERIFY(model.showsNotice());
    }

    void noNoticeWithoutOffer() {
        VirtualClock clock(kNow);
        PolicyCubit own(std::make_shared<ScriptedPolicies>(), clock);
        // No offer and no payment fields: no notice.
        PolicyDetailModel model(policy(1, false), own, {}, QUrl(QStringLiteral("https://lk.example.ru")), clock);
        QVERIFY(!model.showsNotice());
    }

    // ---- the change request ------------------------------------------------------------------
    void changesWithoutUserShowAnError() {
        TestBackend server;
        TalkerService talker;
        talker.setEchoToStderr(false);
        LoopbackClient link(server, talker);
        PolicyMakeChangesCubit cubit(std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(*link.dio)));
        // No session: sending has no user to put in the request.
        PolicyMakeChangesForm form(cubit, policy(1), nullptr, nullptr);
        form.setComment(QStringLiteral("Новый адрес"));
        const int before = snackBarCount();
        form.send();
        // The error is shown at once on the tap, without waiting for a request.
        QCOMPARE(snackBarCount(), before + 1);
        QCOMPARE(lastSnackBar()->kind(), QStringLiteral("error"));
        QCOMPARE(lastSnackBar()->title(), t("policy_changes_need_login"));
        // Told again on the next tap.
        form.send();
        QCOMPARE(snackBarCount(), before + 2);
        // Gives a stray request time to reach the server before counting.
        QTest::qWait(50);
        QCOMPARE(server.count(), 0);
    }

    void changesComment() {
        VirtualClock clock;
        PolicyMakeChangesCubit cubit(std::make_shared<ScriptedPolicies>());
        PolicyMakeChangesForm form(cubit, policy(1), nullptr, nullptr);
        // An empty comment cannot be sent.
        QVERIFY(!form.canSend());
        form.setComment(QStringLiteral("   "));
        // Blanks count as a comment for sending.
        QVERIFY(form.canSend());
        form.setComment(QString(301, QLatin1Char('a')));
        // Longer input is cut to 300 characters.
        QCOMPARE(form.comment().size(), 300);
    }

    // A 200 opens the accepted page; a 500 shows an error, stays on the root and keeps the comment
    // for another try.
    void changesSent_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << 200 << true;
        QTest::newRow("refused") << 500 << false;
    }
    void changesSent() {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        Home home;
        Headless nav;
        home.server.on("POST", QStringLiteral("/api/v1/feedback/renewOsago"),
                       TestBackend::json(QByteArray("{\"message\":\"ok\"}"), status));
        PolicyMakeChangesCubit cubit(home.repository);
        PolicyMakeChangesForm form(cubit, policy(1), home.session.get(), &nav.router);
        form.setComment(QStringLiteral("Новый адрес"));
        const int before = snackBarCount();
        form.send();
        QVERIFY(form.waiting());
        QTRY_VERIFY(!form.waiting());
        const auto requests = home.server.requestsTo(QStringLiteral("/api/v1/feedback/renewOsago"));
        QCOMPARE(requests.size(), 1);
        // The token comes from the logged-in session.
        QCOMPARE(requests[0].header("Authorization"), std::optional<QByteArray>("Bearer user-token"));
        // The body is compared byte for byte after serialisation, so key order and the full name's
        // word order are fixed.
        QCOMPARE(QByteArray::fromStdString(boost::json::serialize(requests[0].json())),
                 QString::fromUtf8("{\"contractName\":\"001234-567-890123\",\"fullName\":\"Иван Иванов Петрович\","
                                   "\"email\":\"ivan@example.ru\",\"phone\":\"+7 (900) 123-45-67\",\"fixed\":\"Новый адрес\"}")
                     .toUtf8());
        if (accepted) {
            QTRY_COMPARE(nav.top(), QStringLiteral("PolicyAcceptedRoute"));
            QCOMPARE(snackBarCount(), before);
        } else {
            QCOMPARE(snackBarCount(), before + 1);
            QCOMPARE(lastSnackBar()->kind(), QStringLiteral("error"));
            QCOMPARE(nav.top(), QStringLiteral("RootRoute"));
            QCOMPARE(form.comment(), QStringLiteral("Новый адрес"));
        }
    }

    // ---- the insured-event report ------------------------------------------------------------
    void reportFilledFromUser_data() {
        // The phone field takes the user's digits: the first 11 are laid out as +7 (xxx) xxx-xxxx
        // with the leading digit replaced, digits past the eleventh are dropped, and fewer than 11
        // give an empty field.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("eleven digits") << "8 900 123 45 67" << "+7 (900) 123-4567";
        QTest::newRow("digits after the eleventh ignored") << "790012345678" << "+7 (900) 123-4567";
        QTest::newRow("too few digits") << "900123456" << "";
    }
    void reportFilledFromUser() {
        QFETCH(QString, phone);
        QFETCH(QString, shown);
        UserEntity u;
        u.phoneNumber = phone;
        u.policy = QStringLiteral("001234-567-890123");
        const auto v = PolicyReportForm::valuesOf(u);
        QCOMPARE(v.phone, shown);
        // The policy number comes from the user; an empty user gives an empty number, and the
        // event date always starts empty.
        QCOMPARE(v.number, u.policy);
        QVERIFY(v.eventDate.isEmpty());
        QVERIFY(PolicyReportForm::valuesOf(UserEntity{}).number.isEmpty());
    }

    void reportRequest() {
        PolicyReportForm::Values v;
        v.number = QStringLiteral("001234-567-890123");
        v.lastname = QStringLiteral("Иванов ");
        v.firstname = QStringLiteral("Иван");
        v.patronymic = QStringLiteral(" Петрович ");
        v.phone = QStringLiteral("+7 (900) 123-4567");
        v.email = QStringLiteral("ivan@example.ru");
        v.eventDate = QStringLiteral("10.01.2026");
        v.circumstances = QStringLiteral("ДТП");
        // Last name, first name and patronymic are joined with single blanks, then the whole is
        // trimmed: the trailing blank of the last name and the blanks around the patronymic leave
        // double blanks inside, and only the outer ones are cut.
        const auto r = PolicyReportForm::requestOf(v);
        // Joined by single blanks, trimmed only at the ends of the whole.
        QCOMPARE(r.insurant, QStringLiteral("Иванов  Иван  Петрович"));
        // The same joined name goes out as both insurant and name.
        QCOMPARE(r.name, r.insurant);
        QCOMPARE(r.date, v.eventDate);
        QCOMPARE(r.policyNumber, v.number);
        QCOMPARE(r.description, v.circumstances);
    }

    // A dd.MM.yyyy date up to today (kNow) is valid; a later day, a day that does not exist or a
    // partial date gives invalid_date; an empty field gives the empty-field text with a leading
    // blank.
    void reportEventDate_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("error"); // "" valid, "empty", or a key
        QTest::newRow("today") << "15.01.2026" << "";
        QTest::newRow("tomorrow") << "16.01.2026" << "invalid_date";
        QTest::newRow("no such day") << "30.02.2025" << "invalid_date";
        QTest::newRow("partial") << "12.01.2" << "invalid_date";
        QTest::newRow("empty") << "" << "empty";
    }
    void reportEventDate() {
        QFETCH(QString, date);
        QFETCH(QString, error);
        VirtualClock clock(kNow);
        PolicyReportCubit cubit(std::make_shared<ScriptedPolicies>());
        PolicyReportForm form(cubit, UserEntity{}, clock, nullptr);
        form.setField(PolicyReportForm::EventDate, date);
        const QString expected = error.isEmpty() ? QString()
                                 : error == QLatin1String("empty") ? QLatin1Char(' ') + t("error_empty_field")
                                                                   : t(error.toLatin1().constData());
        QCOMPARE(form.eventDateError(), expected);
    }

    void reportSent_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        // "-" marks the refused row; otherwise the expected snack bar subtitle, empty when the
        // answer has no message.
        QTest::addColumn<QString>("subtitle"); // "-": refused
        QTest::newRow("with a message") << QByteArray("{\"message\":\"Номер 17\"}") << 200 << QString::fromUtf8("Номер 17");
        QTest::newRow("without a message") << QByteArray("{}") << 200 << "";
        QTest::newRow("refused") << QByteArray("{\"message\":\"no\"}") << 500 << "-";
    }
    void reportSent() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, subtitle);
        Home home;
        Headless nav;
        home.server.on("POST", QStringLiteral("/api/v1/feedback/insurance-case"), TestBackend::json(answer, status));
        // The repository and the server's address are registered before the route is pushed, since
        // the route's page takes them from the locator.
        registerRepository(home.repository, home.server.url().toString());
        (void)nav.router.push(PolicyReportRoute({.userEntity = std::make_shared<const UserEntity>(*home.session->user())}));
        QTRY_COMPARE(nav.top(), QStringLiteral("PolicyReportRoute"));
        VirtualClock clock(kNow);
        PolicyReportCubit cubit(home.repository);
        // The form is filled from the logged-in user and checks dates against the fixed clock.
        PolicyReportForm form(cubit, *home.session->user(), clock, &nav.router);
        // Nothing goes while a field fails.
        QVERIFY(!form.send());
        form.setField(PolicyReportForm::EventDate, QStringLiteral("10.01.2026"));
        QVERIFY(!form.send());
        form.setField(PolicyReportForm::Circumstances, QStringLiteral("ДТП"));
        const int before = snackBarCount();
        QVERIFY(form.send());
        QTRY_VERIFY(!form.waiting());
        const auto requests = home.server.requestsTo(QStringLiteral("/api/v1/feedback/insurance-case"));
        QCOMPARE(requests.size(), 1);
        // The report is sent without a token.
        QVERIFY(!requests[0].hasHeader("Authorization"));
        // Names, number and phone come from the session user; the phone is re-laid out as in
        // valuesOf.
        QCOMPARE(QByteArray::fromStdString(boost::json::serialize(requests[0].json())),
                 QString::fromUtf8("{\"policy_number\":\"001234-567-890123\",\"date\":\"10.01.2026\","
                                   "\"insurant\":\"Иванов Иван Петрович\",\"name\":\"Иванов Иван Петрович\","
                                   "\"phone\":\"+7 (900) 123-4567\",\"mail\":\"ivan@example.ru\",\"description\":\"ДТП\"}")
                     .toUtf8());
        // One snack bar either way.
        QCOMPARE(snackBarCount(), before + 1);
        if (subtitle == QLatin1String("-")) {
            QCOMPARE(lastSnackBar()->kind(), QStringLiteral("error"));
            QCOMPARE(nav.top(), QStringLiteral("PolicyReportRoute"));
            // A refusal keeps the report page and what was typed.
            QCOMPARE(form.circumstances(), QStringLiteral("ДТП"));
        } else {
            QCOMPARE(lastSnackBar()->kind(), QStringLiteral("complete"));
            QCOMPARE(lastSnackBar()->title(), t("application_accepted"));
            QCOMPARE(lastSnackBar()->subtitle(), subtitle);
            // Success shows the accepted title with the server's message as subtitle and returns
            // to the root.
            QTRY_COMPARE(nav.top(), QStringLiteral("RootRoute"));
        }
    }

    // ---- offscreen ---------------------------------------------------------------------------
    // Until the home tab lists them, the cards stand on a page of their own.
    void cardsOnATestPage() {
        Headless nav;
        auto scripted = std::make_shared<ScriptedPolicies>();
        // The prolong tap below answers with a message, so it ends in a snack bar, not a page.
        scripted->answers = {answer(QStringLiteral("Полис уже продлён"))};
        VirtualClock clock;
        PolicyCubit shared(scripted, clock);
        // No offer, with a next payment: a plate and a pay button.
        PolicyEntity paying = policy(2, false);
        paying.paymentSum = QStringLiteral("1 200");
        paying.paymentDate = QStringLiteral("01.02.2026");
        // Status 0 without an offer: no button and no bar.
        PolicyEntity archived = policy(3, false, 0);
        int opened = 0;
        const PolicyScreenLinks links{&shared, &nav.router, nullptr, nullptr};
        // The last argument runs when the card is opened; the third card gets none.
        PolicyCardModel first(policy(1), {}, links, kNow, [&opened] { ++opened; });
        PolicyCardModel second(paying, {}, links, kNow, [&opened] { ++opened; });
        PolicyCardModel third(archived, {}, links, kNow);
        // A phone-sized window that stacks three card items, each given its model through a
        // required property.
        const QByteArray qml = "import QtQuick\nimport QtQuick.Window\nimport Marlevo\n"
                               "Window { width: 375; height: 812; color: AppTheme.pageBackground\n"
                               "  required property PolicyCardModel a\n  required property PolicyCardModel b\n"
                               "  required property PolicyCardModel c\n"
                               "  Column { x: 16; y: 16; width: 343; spacing: 12\n"
                               "    PoliciesItem { objectName: \"first\"; width: 343; card: a }\n"
                               "    PoliciesItem { objectName: \"second\"; width: 343; card: b }\n"
                               "    PoliciesItem { objectName: \"third\"; width: 343; card: c } } }";
        auto engine = screen_test::makeEngine();
        std::unique_ptr<QObject> root(screen_test::create(*engine, qml,
                                                          {{QStringLiteral("a"), QVariant::fromValue(&first)},
                                                           {QStringLiteral("b"), QVariant::fromValue(&second)},
                                                           {QStringLiteral("c"), QVariant::fromValue(&third)}}));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        // The window must be shown before items are checked for visibility or grabbed.
        QVERIFY(window && screen_test::exposed(window));
        QQuickItem* content = window->contentItem();
        QQuickItem* firstCard = screen_test::findItem(content, QStringLiteral("first"));
        QVERIFY(screen_test::findItem(firstCard, QStringLiteral("cardProgress"))->isVisible());
        QVERIFY(!screen_test::findItem(firstCard, QStringLiteral("cardPlate"))->isVisible());
        QQuickItem* secondCard = screen_test::findItem(content, QStringLiteral("second"));
        QVERIFY(screen_test::findItem(secondCard, QStringLiteral("cardPlate"))->isVisible());
        QQuickItem* thirdCard = screen_test::findItem(content, QStringLiteral("third"));
        QVERIFY(!screen_test::findItem(thirdCard, QStringLiteral("cardButton"))->isVisible());
        QVERIFY(!screen_test::findItem(thirdCard, QStringLiteral("cardProgress"))->isVisible());
        // Screenshots go to a folder beside the test binary.
        QDir dir(QCoreApplication::applicationDirPath());
        QVERIFY(dir.mkpath(QStringLiteral("screenshots")));
        QVERIFY(window->grabWindow().save(dir.filePath(QStringLiteral("screenshots/policy_cards.png"))));
        // The card opens its details; its button asks for the prolongation.
        screen_test::tap(window, screen_test::findItem(firstCard, QStringLiteral("cardTitle")));
        QCOMPARE(opened, 1);
        const int before = snackBarCount();
        QVERIFY(screen_test::tapAccessible(window, t("prolong")));
        // The button's tap does not also open the card.
        QCOMPARE(opened, 1);
        QTRY_COMPARE(snackBarCount(), before + 1);
        QCOMPARE(scripted->prolongCalls, 1);
        // The second card's pay button opens the next payment page.
        QVERIFY(screen_test::tapAccessible(window, t("pay")));
        QTRY_COMPARE(nav.top(), QStringLiteral("PolicyNextPaymentRoute"));
    }

    void detailScreen() {
        Home home;
        auto scripted = std::make_shared<ScriptedPolicies>();
        scripted->answers = {answer(QStringLiteral("Полис уже продлён"))};
        // The scripted repository answers the notice with a message; the configuration's API root
        // is the given address.
        registerRepository(scripted, QStringLiteral("https://lk.example.ru"));
        locator().registerSingleton<AuthGlobalCubit>(home.session);
        // Android, so the document block shows.
        AppPlatformProfile::Override profile(PlatformKind::android);
        QVERIFY(m_app.open(plainNeighbours));
        VirtualClock clock;
        PolicyCubit list(scripted, clock);
        PolicyEntity p = policy(1);
        p.policyDownloadUrl = QStringLiteral("/files/1.pdf");
        // A beginning 30 days before the system's today keeps the document inside its 365-day
        // window on any run date.
        p.beginDate = Clock::system().today().addDays(-30).toString(QStringLiteral("dd.MM.yyyy"));
        (void)m_app.router->push(PolicyDetailRoute({.policyEntity = std::make_shared<const PolicyEntity>(p),
                                                    .policyCubit = HolderRef<PolicyCubit>(&list),
                                                    .mainScreenCubit = HolderRef<MainScreenCubit>(&home.main)}));
        QVERIFY(m_app.onTop(QStringLiteral("PolicyDetailScreen")));
        QVERIFY(m_app.item(QStringLiteral("policyNotice"))->isVisible());
        QVERIFY(m_app.item(QStringLiteral("policyDocuments"))->isVisible());
        // An active policy with a number gives 6 information rows.
        QCOMPARE(screen_test::findItems(m_app.current(), QStringLiteral("infoRow")).size(), 6);
        m_app.screenshot(QStringLiteral("policy_detail"));
        // The notice's request: the message is shown and the notice goes.
        const int before = snackBarCount();
        m_app.press(QStringLiteral("noticeButton"));
        QTRY_COMPARE(snackBarCount(), before + 1);
        QCOMPARE(lastSnackBar()->title(), QStringLiteral("Полис уже продлён"));
        QTRY_VERIFY(!m_app.item(QStringLiteral("policyNotice"))->isVisible());
        // The report.
        m_app.press(QStringLiteral("reportButton"));
        QVERIFY(m_app.onTop(QStringLiteral("PolicyReportScreen")));
        m_app.screenshot(QStringLiteral("policy_report"));
        QQuickItem* number = m_app.item(QStringLiteral("numberField"));
        // The report's number field is filled from the logged-in user's policy.
        QCOMPARE(number->property("text").toString(), QStringLiteral("001234-567-890123"));
        m_app.router->pop();
        QVERIFY(m_app.onTop(QStringLiteral("PolicyDetailScreen")));
        // Back reloads the home policies and closes the page.
        // The notice's snack bar still lies over the app bar's arrow: the page's own back is called.
        const int asked = home.server.requestsTo(QStringLiteral("/api/v1/policies")).size();
        QObject* model = m_app.current()->property("model").value<QObject*>();
        QVERIFY(model);
        QVERIFY(QMetaObject::invokeMethod(model, "back"));
        // On failure the message names the page on top and the stack depth.
        QVERIFY2(m_app.onTop(QStringLiteral("StandInScreen")), qPrintable(m_app.current() ? m_app.current()->objectName() + QStringLiteral(" depth ") + QString::number(m_app.router->depth()) : QStringLiteral("none")));
        // Back also asks the server for the home policies once more.
        QTRY_COMPARE(home.server.requestsTo(QStringLiteral("/api/v1/policies")).size(), asked + 1);
    }

    void reportScreenChecksTheDate() {
        Home home;
        registerRepository(home.repository, home.server.url().toString());
        home.server.on("POST", QStringLiteral("/api/v1/feedback/insurance-case"),
                       TestBackend::json(QByteArray("{\"message\":\"Номер 17\"}")));
        QVERIFY(m_app.open(plainNeighbours));
        // Nobody logged in: every field but the first is empty.
        (void)m_app.router->push(PolicyReportRoute({.userEntity = std::make_shared<const UserEntity>()}));
        QVERIFY(m_app.onTop(QStringLiteral("PolicyReportScreen")));
        QCOMPARE(m_app.item(QStringLiteral("lastnameField"))->property("text").toString(), QString());
        // The theme field is filled even with no user.
        QCOMPARE(m_app.item(QStringLiteral("themeField"))->property("text").toString(), t("insurance_case"));
        m_app.press(QStringLiteral("submitButton"));
        // Gives a request time to arrive if one were sent.
        QTest::qWait(50);
        QCOMPARE(home.server.requestsTo(QStringLiteral("/api/v1/feedback/insurance-case")).size(), 0);
        QQuickItem* date = m_app.item(QStringLiteral("eventDateField"));
        // With no date entered, the date field shows an error.
        QVERIFY(date->property("hasError").toBool());
        m_app.screenshot(QStringLiteral("policy_report_errors"));
    }

    void changesScreenToAcceptedAndRoot() {
        Home home;
        locator().registerSingleton<AuthGlobalCubit>(home.session);
        registerRepository(home.repository, home.server.url().toString());
        home.server.on("POST", QStringLiteral("/api/v1/feedback/renewOsago"), TestBackend::json(QByteArray("{}")));
        QVERIFY(m_app.open(plainNeighbours));
        (void)m_app.router->push(PolicyMakeChangesRoute({.policy = std::make_shared<const PolicyEntity>(policy(1))}));
        QVERIFY(m_app.onTop(QStringLiteral("PolicyMakeChangesScreen")));
        QQuickItem* send = m_app.item(QStringLiteral("sendButton"));
        // The send button starts disabled while the comment is empty.
        QVERIFY(!send->isEnabled());
        QQuickItem* input = m_app.item(QStringLiteral("commentField"))->property("field").value<QQuickItem*>();
        QVERIFY(input);
        m_app.press(input);
        // Typing reaches the field only once it holds focus.
        QTRY_VERIFY(input->hasActiveFocus());
        screen_helpers::typeText(m_app.window(), QStringLiteral("new address"));
        QTRY_VERIFY(send->isEnabled());
        m_app.screenshot(QStringLiteral("policy_make_changes"));
        m_app.press(send);
        QVERIFY(m_app.onTop(QStringLiteral("PolicyAcceptedScreen")));
        QCOMPARE(home.server.requestsTo(QStringLiteral("/api/v1/feedback/renewOsago")).size(), 1);
        m_app.screenshot(QStringLiteral("policy_accepted"));
        // On to the root page, never back to the request.
        m_app.press(QStringLiteral("acceptedDone"));
        // Done goes to the root with the request page off the stack: depth 1.
        QVERIFY(m_app.onTop(QStringLiteral("StandInScreen")));
        QCOMPARE(m_app.router->depth(), 1);
    }
};

QTEST_MAIN(TestPolicyCardScreens)
#include "tst_policy_card_screens.moc"
