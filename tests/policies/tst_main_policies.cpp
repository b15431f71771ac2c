// The home tab's policies: one load at a time, the list appended and grouped by status, the sort
// (product code, then the newer begin date, unreadable dates last), the medical card of the
// cabinet, both session listeners, failures (a refused token logs out, anything else and the
// 20 s limit on virtual time keep the session; nothing late is added) and a withdrawn offer.

#include "features/auth/data/auth_network_repository.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/policies/data/policies_network_repository.h"
#include "foundation/data/exceptions/app_exception.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/localization/localization.h"
#include "tests/dms/dms_fixture.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_client.h"
#include "tests/support/policy_list_repository.h"
#include "tests/support/virtual_clock.h"

#include <qcoro/qcorosignal.h>

#include <QtTest>

namespace {
// One home tab against the loopback server: the account session built on the same link, the DMS
// cabinet with its own session, a virtual clock for the cubit's limits and the policies
// repository. The cubit is declared last because it is built from the others. A test may pass its
// own policy repository, and the home logs in unless told not to.
struct Home {
    TestBackend server;
    TalkerService talker;
    InMemorySecureStorage storage;
    LoopbackClient link{server, talker};
    dms_test::CabinetSession cabinet{server};
    std::shared_ptr<AuthGlobalCubit> session = std::make_shared<AuthGlobalCubit>(
        std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(link.client())), nullptr, *link.dio, storage, talker);
    VirtualClock clock;
    std::shared_ptr<PoliciesRepository> repository =
        std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(*link.dio));
    MainScreenCubit cubit;
    explicit Home(std::shared_ptr<PoliciesRepository> policies = nullptr, bool loggedIn = true)
        : cubit(*session, *cabinet.session, *cabinet.lk, policies ? policies : repository, clock) {
        talker.setEchoToStderr(false);
        if (loggedIn) logIn();
    }
    // A load's limit still running ends while the home lives.
    ~Home() { clock.advance(std::chrono::minutes(1)); }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;
    // Calling it again with another id switches account, which keptListFailure uses to load as
    // account 43.
    void logIn(const QString& id = QStringLiteral("42")) {
        UserEntity u;
        u.id = id;
        u.firstname = QStringLiteral("Иван");
        u.apiToken = QStringLiteral("user-token");
        session->onAuthorized(u);
    }
    // The listeners' calls arrive after the emitting one has returned.
    void settle() {
        // Five turns of the event loop.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    bool loadEnded(int timeoutMs = 10000) {
        // Done means not loading and a state that holds data; the timeout is real time, not
        // virtual.
        return QTest::qWaitFor([&] { return !cubit.loading() && cubit.state().mainScreenState.hasData(); }, timeoutMs);
    }
};

// The policy list answered when the test says so; the abort is only recorded.
class HeldPolicies : public QObject, public PolicyListRepository {
    Q_OBJECT
public:
    // The list answered on release, copied at that moment, so a test may change it before
    // releasing.
    QList<PolicyEntity> answer;
    int calls = 0;
    // Kept so a test can check the cubit cancelled the request; the fetch itself never reads it.
    std::shared_ptr<CancelToken> lastCancel;
    void release() { emit released(); }
    QCoro::Task<QList<PolicyEntity>> fetchPoliciesList(std::shared_ptr<CancelToken> cancel) override {
        ++calls;
        lastCancel = cancel;
        // The wait for released is set up before suspending. A release emitted before this call
        // goes unseen, so tests release only after calls shows the request arrived.
        auto wait = qCoro(this, &HeldPolicies::released);
        co_await std::move(wait);
        QList<PolicyEntity> copy = answer;
        co_return copy;
    }
signals:
    void released();
};

// A policy with only the fields sorting and grouping read, marked as offered for prolongation.
PolicyEntity p(qint64 id, const QString& product, qint64 status, const QString& begin) {
    PolicyEntity e;
    e.id = id;
    e.product = product;
    e.status = status;
    e.beginDate = begin;
    e.prolong = true;
    return e;
}

QList<qint64> ids(const QList<PolicyEntity>& list) {
    QList<qint64> out;
    for (const auto& e : list) out << e.id;
    return out;
}

// Five policies: 1 and 3 are VadEdode with status 1 and begin dates in 2024, 2 is AgrAvtoCasco
// with status 9, 4 is AgrSberNs with status 2 and no begin date, and 5 has status 0 and no
// product.
const char* kList = "{\"data\":[{\"id\":1,\"product\":\"VadEdode\",\"status\":1,\"beginDate\":\"01.01.2024\"},"
                    "{\"id\":2,\"product\":\"AgrAvtoCasco\",\"status\":9,\"beginDate\":\"01.01.2023\"},"
                    "{\"id\":3,\"product\":\"VadEdode\",\"status\":1,\"beginDate\":\"01.06.2024\"},"
                    "{\"id\":4,\"product\":\"AgrSberNs\",\"status\":2},{\"id\":5,\"status\":0}]}";
} // namespace

class TestMainPolicies : public QObject {
    Q_OBJECT

private slots:
    void loadAndGroup() {
        Home h;
        h.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray(kList)));
        QList<MainScreenState> states;
        QObject::connect(&h.cubit, &CubitBase::stateChanged, [&] { states << h.cubit.state(); });
        auto load = h.cubit.fetchAllPolicies();
        // A second call while one runs starts nothing.
        QVERIFY(h.cubit.fetchAllPolicies().isReady());
        waitForTask(std::move(load));
        QCOMPARE(h.server.requestsTo(QStringLiteral("/api/v1/policies")).size(), 1);
        QVERIFY(states.first().mainScreenState.isWaiting());
        const MainScreenState& s = h.cubit.state();
        QCOMPARE(s.mainScreenState.data, std::optional(true));
        // allPolicies keeps the order of the answer; only the groups are sorted.
        QCOMPARE(ids(s.allPolicies), (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(s.mapPolicies.size(), 3);
        QCOMPARE(s.mapPolicies[0].key, QStringLiteral("activePolices"));
        // Status 9 joins the active ones; products by code, the newer begin date first.
        QCOMPARE(ids(s.mapPolicies[0].policies), (QList<qint64>{2, 3, 1}));
        QCOMPARE(s.mapPolicies[1].key, QStringLiteral("policiesByAutumn"));
        // Status 2 falls into the second group.
        QCOMPARE(ids(s.mapPolicies[1].policies), QList<qint64>{4});
        // Status 0 falls into the third group, the one sessionLogOuts reads as the archive.
        QCOMPARE(ids(s.mapPolicies[2].policies), QList<qint64>{5});
    }

    void sort_data() {
        QTest::addColumn<QStringList>("begins");
        QTest::addColumn<QList<qint64>>("order");
        // 2022 (index 1), then 2021 (index 2), then 2020 (index 0).
        QTest::newRow("newer first") << QStringList{"01.01.2020", "01.01.2022", "15.06.2021"} << QList<qint64>{1, 2, 0};
        // The readable dates come first, 2021 (index 3) then 2020 (index 1); "x" (index 0) and ""
        // (index 2) follow in their list order.
        QTest::newRow("unreadable last, in their order") << QStringList{"x", "01.01.2020", "", "01.01.2021"} << QList<qint64>{3, 1, 0, 2};
        // 31.02.2020 can't be parsed, so it goes after 2019 although it looks newer.
        QTest::newRow("impossible day is unreadable") << QStringList{"31.02.2020", "01.01.2019"} << QList<qint64>{1, 0};
    }
    void sort() {
        QFETCH(QStringList, begins);
        QFETCH(QList<qint64>, order);
        QList<PolicyEntity> list;
        for (int i = 0; i < begins.size(); ++i) list << p(i, QStringLiteral("VadEdode"), 1, begins[i]);
        // groupPolicies is static, so the sort is tested without a cubit or a server.
        const auto groups = MainScreenCubit::groupPolicies(list, std::nullopt);
        QCOMPARE(ids(groups[0].policies), order);
    }

    void medicalCardHeadsActive() {
        // The medical card as the cubit shapes it: id -1 and status 9.
        const PolicyEntity card = p(-1, QStringLiteral("main_dms"), 9, QString());
        const auto groups = MainScreenCubit::groupPolicies({p(1, QStringLiteral("AgrAvtoCasco"), 1, "01.01.2020")}, card);
        // The card heads the active group before the sorted policies.
        QCOMPARE(ids(groups[0].policies), (QList<qint64>{-1, 1}));
        // With the third argument true, the group holds the card alone and the list's policy is
        // left out.
        QCOMPARE(ids(MainScreenCubit::groupPolicies({p(1, "A", 1, "")}, card, true)[0].policies), QList<qint64>{-1});
    }

    void failure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("loggedOut");
        QTest::newRow("401 logs out") << 401 << true;
        QTest::newRow("403 logs out") << 403 << true;
        QTest::newRow("500 keeps the session") << 500 << false;
        // A 200 whose data is an object instead of a list is a broken answer.
        QTest::newRow("broken answer keeps the session") << 200 << false;
    }
    void failure() {
        QFETCH(int, status);
        QFETCH(bool, loggedOut);
        Home h;
        // Each row sends either a well-formed error with its status or a 200 with the wrong shape.
        h.server.on("GET", QStringLiteral("/api/v1/policies"),
                    status == 200 ? TestBackend::json(QByteArray("{\"data\":{}}"))
                                  : TestBackend::json(QByteArray("{\"message\":\"Отказ\"}"), status));
        QList<MainScreenState> states;
        QObject::connect(&h.cubit, &CubitBase::stateChanged, [&] { states << h.cubit.state(); });
        waitForTask(h.cubit.fetchAllPolicies());
        // Waits, because a log-out caused by the failure may come after the load's task has
        // finished.
        QTRY_COMPARE(!h.session->loggedIn(), loggedOut);
        // The error is shown, then the load ends done(true) with empty groups.
        bool errorShown = false;
        for (const auto& s : states) errorShown = errorShown || s.mainScreenState.hasError();
        QVERIFY(errorShown);
        // Even after a failure the load ends with data true, so the tab leaves its waiting state.
        QCOMPARE(h.cubit.state().mainScreenState.data, std::optional(true));
        QVERIFY(h.cubit.state().allPolicies.isEmpty());
        // A kept session keeps the failure for the home tab's retry; a refused one has nothing to retry.
        QCOMPARE(h.cubit.state().policiesLoadError.has_value(), !loggedOut);
        if (loggedOut) return;
        // A retry that succeeds brings all five policies and clears the kept failure.
        h.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray(kList)));
        waitForTask(h.cubit.fetchAllPolicies());
        QCOMPARE(h.cubit.state().allPolicies.size(), 5);
        QVERIFY(!h.cubit.state().policiesLoadError);
    }

    // The kept failure stays through a load of the same account (the tile does not blink away
    // and back), belongs to its account, and goes with a log-out or a list that comes.
    void keptListFailure() {
        Home h;
        const QString path = QStringLiteral("/api/v1/policies");
        h.server.on("GET", path, TestBackend::json(QByteArray("{\"message\":\"Отказ\"}"), 500));
        waitForTask(h.cubit.fetchAllPolicies());
        // The kept failure carries the message from the answer's body.
        QCOMPARE(h.cubit.state().policiesLoadError->message, QStringLiteral("Отказ"));
        QList<MainScreenState> states;
        QObject::connect(&h.cubit, &CubitBase::stateChanged, [&] { states << h.cubit.state(); });
        waitForTask(h.cubit.fetchAllPolicies());
        QVERIFY(!states.isEmpty());
        // Every state during a repeat load of the same account still carries the failure.
        for (const auto& s : states) QVERIFY(s.policiesLoadError);

        // Another account's load never shows it.
        states.clear();
        h.server.on("GET", path, TestBackend::json(QByteArray(kList)));
        // Switching to account 43 starts a load by itself through the log-in listener; no
        // fetchAllPolicies is called.
        h.logIn(QStringLiteral("43"));
        h.settle();
        QVERIFY(h.loadEnded());
        QTRY_COMPARE(h.cubit.state().allPolicies.size(), 5);
        // None of the states seen during the other account's load carried the old failure.
        for (const auto& s : states) QVERIFY(!s.policiesLoadError);

        h.server.on("GET", path, TestBackend::json(QByteArray("{\"message\":\"Отказ\"}"), 500));
        waitForTask(h.cubit.fetchAllPolicies());
        QVERIFY(h.cubit.state().policiesLoadError);
        QCOMPARE(h.cubit.state().allPolicies.size(), 5); // the list on show stays
        waitForTask(h.session->logOut());
        // The log-out clears the kept failure.
        QTRY_VERIFY(!h.cubit.state().policiesLoadError);
    }

    void loggedOutLoadsNothing() {
        Home h;
        waitForTask(h.session->logOut());
        h.server.clearRequests();
        waitForTask(h.cubit.fetchAllPolicies());
        // With no session the cubit sends no list request.
        QCOMPARE(h.server.requestsTo(QStringLiteral("/api/v1/policies")).size(), 0);
        // The three groups are still there, each empty.
        QCOMPARE(h.cubit.state().mapPolicies.size(), 3);
        for (const auto& g : h.cubit.state().mapPolicies) QVERIFY(g.policies.isEmpty());
    }

    // ---- the medical card and the session listeners ---------------------------------------

    void cabinetOnlyShowsTheMedicalCard() {
        // Not logged in, so only the cabinet sign-in can start a load.
        Home h(nullptr, false);
        dms_test::serveHappyCabinet(h.server);
        h.cabinet.signIn();
        h.settle();
        QTRY_VERIFY(h.cubit.loading());
        // The cabinet client's own clock, not h.clock, is moved 500 ms; after that the load ends.
        h.cabinet.client->clock.advance(std::chrono::milliseconds(500));
        QVERIFY(h.loadEnded());
        const MainScreenState& s = h.cubit.state();
        QVERIFY(s.allPolicies.isEmpty());
        QVERIFY(s.dmsPolicy);
        // The card alone in the active group, under id -1.
        QCOMPARE(ids(s.group(main_groups::active)), QList<qint64>{-1});
        QVERIFY(s.group(main_groups::autumn).isEmpty());
        const PolicyEntity& card = *s.dmsPolicy;
        QCOMPARE(card.product, QStringLiteral("main_dms"));
        QCOMPARE(card.category, QStringLiteral("main_dms"));
        QCOMPARE(card.status, qint64(9));
        // The card's fields come from the cabinet's answers set up by serveHappyCabinet.
        QCOMPARE(card.number, QStringLiteral("123456-785-000094-1"));
        QCOMPARE(card.user, QStringLiteral("Ivanov Ivan"));
        QCOMPARE(card.endDate, QStringLiteral("31.12.2026"));
        QCOMPARE(card.countIsUnpaid, std::optional<int>(2));
        QCOMPARE(card.name, translate(QStringLiteral("dms")));
        QCOMPARE(card.prolong, false);
        // No scheme given (the dev flavour): the app's own.
        QCOMPARE(card.url, QStringLiteral("marlevo://app//l_k_dms_screen"));
        // With no account session the list is never asked for.
        QCOMPARE(h.server.requestsTo(QStringLiteral("/api/v1/policies")).size(), 0);
    }

    void logInStartsALoad() {
        Home h(nullptr, false);
        h.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray(kList)));
        h.logIn();
        h.settle();
        QVERIFY(h.loadEnded());
        QTRY_COMPARE(h.cubit.state().allPolicies.size(), 5);
        QCOMPARE(h.server.requestsTo(QStringLiteral("/api/v1/policies")).size(), 1);
    }

    void sessionLogOuts_data() {
        QTest::addColumn<bool>("account");
        QTest::newRow("account log-out keeps the medical card") << true;
        QTest::newRow("cabinet log-out keeps the account's policies") << false;
    }
    void sessionLogOuts() {
        QFETCH(bool, account);
        Home h;
        h.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray(kList)));
        dms_test::serveHappyCabinet(h.server);
        h.cabinet.signIn();
        h.settle();
        QTRY_VERIFY(h.cubit.loading());
        h.cabinet.client->clock.advance(std::chrono::milliseconds(500));
        QVERIFY(h.loadEnded());
        QTRY_COMPARE(h.cubit.state().allPolicies.size(), 5);
        // The card first, then the account's active policies in sorted order.
        QCOMPARE(ids(h.cubit.state().group(main_groups::active)), (QList<qint64>{-1, 2, 3, 1}));

        if (account) {
            // An account log-out empties the account's policies but keeps the cabinet's card.
            waitForTask(h.session->logOut());
            QTRY_VERIFY(h.cubit.state().allPolicies.isEmpty());
            QCOMPARE(ids(h.cubit.state().group(main_groups::active)), QList<qint64>{-1});
            QVERIFY(h.cubit.state().group(main_groups::archive).isEmpty());
            QVERIFY(h.cubit.state().dmsPolicy);
        } else {
            // A cabinet log-out drops the card but keeps the five policies; policy 5 stays in the
            // archive.
            h.cabinet.session->logOut();
            QTRY_VERIFY(!h.cubit.state().dmsPolicy);
            QCOMPARE(h.cubit.state().allPolicies.size(), 5);
            QCOMPARE(ids(h.cubit.state().group(main_groups::active)), (QList<qint64>{2, 3, 1}));
            QCOMPARE(ids(h.cubit.state().group(main_groups::archive)), QList<qint64>{5});
        }
        // Both log-outs leave the load state done with data true.
        QCOMPARE(h.cubit.state().mainScreenState.data, std::optional(true));
    }

    // ---- the 20 s limits and late answers --------------------------------------------------

    void policyTimeOutKeepsTheSessionAndDropsTheLateList() {
        auto held = std::make_shared<HeldPolicies>();
        held->answer = {p(1, QStringLiteral("VadEdode"), 1, "01.01.2024")};
        Home h(held);
        QList<MainScreenState> states;
        QObject::connect(&h.cubit, &CubitBase::stateChanged, [&] { states << h.cubit.state(); });
        auto load = h.cubit.fetchAllPolicies();
        h.settle();
        // One request has reached the held repository, which never answers by itself.
        QCOMPARE(held->calls, 1);
        // Nineteen virtual seconds: still loading, below the 20 s limit.
        h.clock.advance(std::chrono::seconds(19));
        QVERIFY(h.cubit.loading());
        // The twentieth second ends the load with a timeout.
        h.clock.advance(std::chrono::seconds(1));
        waitForTask(std::move(load));
        QVERIFY(held->lastCancel && held->lastCancel->isCancelled()); // the request is aborted
        bool timeoutShown = false;
        for (const auto& s : states)
            timeoutShown = timeoutShown || (s.mainScreenState.hasError()
                                            && s.mainScreenState.error->message == translate(QStringLiteral("timeout")));
        QVERIFY(timeoutShown);
        QVERIFY(h.session->loggedIn());
        QCOMPARE(h.cubit.state().mainScreenState.data, std::optional(true));
        // The timeout is kept as the load's failure, and the account session stays.
        QCOMPARE(h.cubit.state().policiesLoadError->message, translate(QStringLiteral("timeout")));
        // The answer that comes after all is not added.
        held->release();
        h.settle();
        // The released answer is not added, neither to the list nor to the groups.
        QVERIFY(h.cubit.state().allPolicies.isEmpty());
        QVERIFY(h.cubit.state().group(main_groups::active).isEmpty());
    }

    void sessionChangeEndsTheRunningLoad() {
        auto held = std::make_shared<HeldPolicies>();
        held->answer = {p(1, QStringLiteral("VadEdode"), 1, "01.01.2024")};
        Home h(held);
        h.settle();
        // The constructor's log-in started this load.
        QTRY_COMPARE(held->calls, 1); // the log-in's own load
        QVERIFY(h.cubit.loading());
        // Logging out ends the running load and cancels its request.
        waitForTask(h.session->logOut());
        h.settle();
        QTRY_VERIFY(!h.cubit.loading());
        QVERIFY(held->lastCancel->isCancelled());
        held->release();
        h.settle();
        // After release the dropped answer is still not added, and the load is done with data
        // true.
        QVERIFY(h.cubit.state().allPolicies.isEmpty());
        QCOMPARE(h.cubit.state().mainScreenState.data, std::optional(true));
        // The next session loads again.
        h.logIn(QStringLiteral("43"));
        h.settle();
        // The new session's own load is the second request.
        QTRY_COMPARE(held->calls, 2);
        QCOMPARE(held->answer.size(), 1);
        held->release();
        // This time the released answer is taken.
        QVERIFY(h.loadEnded());
        QCOMPARE(ids(h.cubit.state().allPolicies), QList<qint64>{1});
    }

    void cabinetFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cabinetEnded");
        QTest::newRow("401 ends the cabinet session") << 401 << true;
        QTest::newRow("403 ends the cabinet session") << 403 << true;
        QTest::newRow("500 keeps it") << 500 << false;
    }
    void cabinetFailure() {
        QFETCH(int, status);
        QFETCH(bool, cabinetEnded);
        Home h;
        h.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray(kList)));
        dms_test::serveHappyCabinet(h.server);
        // Both cabinet profile requests fail with the row's status.
        for (const char* path : {"/api/profile/get-agreement-data", "/api/profile/get-policy-data"})
            h.server.on("POST", QString::fromLatin1(path), TestBackend::json(QByteArray("{\"message\":\"Отказ\"}"), status));
        h.cabinet.signIn();
        QList<MainScreenState> states;
        QObject::connect(&h.cubit, &CubitBase::stateChanged, [&] { states << h.cubit.state(); });
        h.settle();
        QTRY_VERIFY(h.cubit.loading());
        h.cabinet.client->clock.advance(std::chrono::milliseconds(500));
        QVERIFY(h.loadEnded());
        QTRY_COMPARE(h.cubit.state().allPolicies.size(), 5);
        bool errorShown = false;
        for (const auto& s : states) errorShown = errorShown || s.mainScreenState.hasError();
        QVERIFY(errorShown);
        // 401 and 403 end the cabinet session; 500 leaves it signed in.
        QCOMPARE(!h.cabinet.session->isAuthorized(), cabinetEnded);
        // A cabinet failure never touches the account session.
        QVERIFY(h.session->loggedIn());
        QVERIFY(!h.cubit.state().dmsPolicy);
        // The account's policies still load and sort, with no card ahead of them.
        QCOMPARE(ids(h.cubit.state().group(main_groups::active)), (QList<qint64>{2, 3, 1}));
    }

    void cabinetTimeOutKeepsTheCabinetAndLoadsThePolicies() {
        Home h;
        h.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray(kList)));
        dms_test::serveHappyCabinet(h.server);
        // The agreement request never gets an answer, so only the cubit's limit can end the
        // cabinet step.
        h.server.on("POST", QStringLiteral("/api/profile/get-agreement-data"), TestBackend::never());
        h.cabinet.signIn();
        QList<MainScreenState> states;
        QObject::connect(&h.cubit, &CubitBase::stateChanged, [&] { states << h.cubit.state(); });
        h.settle();
        QTRY_VERIFY(h.cubit.loading());
        h.cabinet.client->clock.advance(std::chrono::milliseconds(500));
        QTRY_COMPARE(h.server.requestsTo(QStringLiteral("/api/profile/get-agreement-data")).size(), 1);
        // The policies wait for the cabinet step.
        const auto before = h.server.requestsTo(QStringLiteral("/api/v1/policies")).size();
        h.settle();
        // No new list request while the cabinet step waits.
        QCOMPARE(h.server.requestsTo(QStringLiteral("/api/v1/policies")).size(), before);
        // At 20 virtual seconds the cabinet step times out and the list request follows.
        h.clock.advance(std::chrono::seconds(20));
        QTRY_COMPARE(h.server.requestsTo(QStringLiteral("/api/v1/policies")).size(), before + 1);
        QVERIFY(h.loadEnded());
        QTRY_COMPARE(h.cubit.state().allPolicies.size(), 5);
        bool timeoutShown = false;
        for (const auto& s : states)
            timeoutShown = timeoutShown || (s.mainScreenState.hasError()
                                            && s.mainScreenState.error->message == translate(QStringLiteral("timeout")));
        QVERIFY(timeoutShown);
        // A timeout doesn't end the cabinet session, though no card is shown.
        QVERIFY(h.cabinet.session->isAuthorized());
        QVERIFY(!h.cubit.state().dmsPolicy);
    }

    // The refusal is the answer's status the error carries, whatever its code line says in
    // whichever language: a 2xx refusal whose code line reads 401 is no refused token.
    void refusalReadFromTheStatus_data() {
        QTest::addColumn<int>("kind"); // 0 an answer with that status, 1 an app refusal with that code
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("refused");
        QTest::newRow("401 answer") << 0 << 401 << "ru" << true;
        QTest::newRow("403 answer, English code line") << 0 << 403 << "en" << true;
        QTest::newRow("500 answer") << 0 << 500 << "ru" << false;
        // 4010 is not a refusal although its text begins with 401, so the status is compared as a
        // number, not as text.
        QTest::newRow("4010 answer") << 0 << 4010 << "ru" << false;
        // An app refusal coded 401 is not a refused token; only an HTTP answer's status counts.
        QTest::newRow("app refusal coded 401") << 1 << 401 << "ru" << false;
        QTest::newRow("app refusal coded 403") << 1 << 403 << "en" << false;
    }
    void refusalReadFromTheStatus() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QString, locale);
        QFETCH(bool, refused);
        // The locale is shared through the singleton, so it is saved here and put back at the end.
        auto& localization = Localization::instance();
        const QString before = localization.locale();
        localization.loadTables();
        localization.setLocale(locale);
        ErrorModel e;
        if (kind == 0) {
            HttpResponse answer;
            answer.statusCode = status;
            answer.data = boost::json::parse("{\"message\":\"Отказ\"}");
            e = mapToErrorModel(HttpError(HttpError::Kind::badResponse, QStringLiteral("refused"), HttpRequest{}, answer));
        } else {
            e = mapToErrorModel(AppException::withMessage(QStringLiteral("Отказ"), status));
        }
        // In both kinds and both locales the code line ends with the status, so the code line
        // alone can't tell the cases apart.
        QVERIFY(e.codeText().endsWith(QString::number(status)));
        QCOMPARE(MainScreenCubit::refusedAsUnauthorised(e), refused);
        // Without its code line the status still tells.
        e.code = nullptr;
        QCOMPARE(MainScreenCubit::refusedAsUnauthorised(e), refused);
        localization.setLocale(before);
    }

    void updateStatusProlong() {
        Home h;
        h.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray(kList)));
        waitForTask(h.cubit.fetchAllPolicies());
        QCOMPARE(h.cubit.state().allPolicies.size(), 5);
        // The first policy of the answer, id 1.
        PolicyEntity first = h.cubit.state().allPolicies.first();
        QList<MainScreenState> states;
        QObject::connect(&h.cubit, &CubitBase::stateChanged, [&] { states << h.cubit.state(); });
        h.cubit.updateStatusProlong(first);
        // Three state changes, the first of them waiting.
        QCOMPARE(states.size(), 3);
        QVERIFY(states[0].mainScreenState.isWaiting());
        const auto& all = h.cubit.state().allPolicies;
        // The updated policy leaves its place and is appended with prolong set to false.
        QCOMPARE(ids(all), (QList<qint64>{2, 3, 4, 5, 1}));
        QCOMPARE(all.last().prolong, false);
        QCOMPARE(h.cubit.state().mainScreenState.data, std::optional(true));
        // A policy not in the list is appended all the same.
        h.cubit.updateStatusProlong(p(77, "X", 0, ""));
        QCOMPARE(h.cubit.state().allPolicies.size(), 6);
    }
};

QTEST_MAIN(TestMainPolicies)
#include "tst_main_policies.moc"
