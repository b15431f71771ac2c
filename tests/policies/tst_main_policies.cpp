// The home tab's account policies: one load at a time, the list appended and grouped by status,
// the sort (product code, then the newer begin date, unreadable dates last), a refused token
// logging out while any other failure keeps the session, and a prolongation offer withdrawn.

#include "features/auth/data/auth_network_repository.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/policies/data/policies_network_repository.h"
#include "tests/dms/dms_fixture.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_client.h"

#include <QtTest>

namespace {
struct Home {
    TestBackend server;
    TalkerService talker;
    InMemorySecureStorage storage;
    LoopbackClient link{server, talker};
    dms_test::CabinetSession cabinet{server};
    std::shared_ptr<AuthGlobalCubit> session = std::make_shared<AuthGlobalCubit>(
        std::make_shared<AuthNetworkRepository>(std::make_shared<AuthApi>(link.client())), nullptr, *link.dio, storage, talker);
    MainScreenCubit cubit{std::make_shared<PoliciesNetworkRepository>(std::make_shared<PoliciesApi>(*link.dio)),
                          *cabinet.session, *cabinet.lk, *session};
    Home() {
        talker.setEchoToStderr(false);
        UserEntity u;
        u.id = QStringLiteral("42");
        u.firstname = QStringLiteral("Иван");
        u.apiToken = QStringLiteral("user-token");
        session->onAuthorized(u);
    }
};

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
        QCOMPARE(ids(s.allPolicies), (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(s.mapPolicies.size(), 3);
        QCOMPARE(s.mapPolicies[0].key, QStringLiteral("activePolices"));
        // Status 9 joins the active ones; products by code, the newer begin date first.
        QCOMPARE(ids(s.mapPolicies[0].policies), (QList<qint64>{2, 3, 1}));
        QCOMPARE(s.mapPolicies[1].key, QStringLiteral("policiesByAutumn"));
        QCOMPARE(ids(s.mapPolicies[1].policies), QList<qint64>{4});
        QCOMPARE(ids(s.mapPolicies[2].policies), QList<qint64>{5});
    }

    void sort_data() {
        QTest::addColumn<QStringList>("begins");
        QTest::addColumn<QList<qint64>>("order");
        QTest::newRow("newer first") << QStringList{"01.01.2020", "01.01.2022", "15.06.2021"} << QList<qint64>{1, 2, 0};
        QTest::newRow("unreadable last, in their order") << QStringList{"x", "01.01.2020", "", "01.01.2021"} << QList<qint64>{3, 1, 0, 2};
        QTest::newRow("impossible day is unreadable") << QStringList{"31.02.2020", "01.01.2019"} << QList<qint64>{1, 0};
    }
    void sort() {
        QFETCH(QStringList, begins);
        QFETCH(QList<qint64>, order);
        QList<PolicyEntity> list;
        for (int i = 0; i < begins.size(); ++i) list << p(i, QStringLiteral("VadEdode"), 1, begins[i]);
        const auto groups = MainScreenCubit::groupPolicies(list, std::nullopt);
        QCOMPARE(ids(groups[0].policies), order);
    }

    void medicalCardHeadsActive() {
        const PolicyEntity card = p(-1, QStringLiteral("main_dms"), 9, QString());
        const auto groups = MainScreenCubit::groupPolicies({p(1, QStringLiteral("AgrAvtoCasco"), 1, "01.01.2020")}, card);
        QCOMPARE(ids(groups[0].policies), (QList<qint64>{-1, 1}));
        QCOMPARE(ids(MainScreenCubit::groupPolicies({p(1, "A", 1, "")}, card, true)[0].policies), QList<qint64>{-1});
    }

    void failure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("loggedOut");
        QTest::newRow("401 logs out") << 401 << true;
        QTest::newRow("403 logs out") << 403 << true;
        QTest::newRow("500 keeps the session") << 500 << false;
        QTest::newRow("broken answer keeps the session") << 200 << false;
    }
    void failure() {
        QFETCH(int, status);
        QFETCH(bool, loggedOut);
        Home h;
        h.server.on("GET", QStringLiteral("/api/v1/policies"),
                    status == 200 ? TestBackend::json(QByteArray("{\"data\":{}}"))
                                  : TestBackend::json(QByteArray("{\"message\":\"Отказ\"}"), status));
        QList<MainScreenState> states;
        QObject::connect(&h.cubit, &CubitBase::stateChanged, [&] { states << h.cubit.state(); });
        waitForTask(h.cubit.fetchAllPolicies());
        QTRY_COMPARE(!h.session->loggedIn(), loggedOut);
        // The error is shown, then the load ends done(true) with empty groups.
        bool errorShown = false;
        for (const auto& s : states) errorShown = errorShown || s.mainScreenState.hasError();
        QVERIFY(errorShown);
        QCOMPARE(h.cubit.state().mainScreenState.data, std::optional(true));
        QVERIFY(h.cubit.state().allPolicies.isEmpty());
    }

    void loggedOutLoadsNothing() {
        Home h;
        waitForTask(h.session->logOut());
        h.server.clearRequests();
        waitForTask(h.cubit.fetchAllPolicies());
        QCOMPARE(h.server.requestsTo(QStringLiteral("/api/v1/policies")).size(), 0);
        QCOMPARE(h.cubit.state().mapPolicies.size(), 3);
        for (const auto& g : h.cubit.state().mapPolicies) QVERIFY(g.policies.isEmpty());
    }

    void updateStatusProlong() {
        Home h;
        h.server.on("GET", QStringLiteral("/api/v1/policies"), TestBackend::json(QByteArray(kList)));
        waitForTask(h.cubit.fetchAllPolicies());
        QCOMPARE(h.cubit.state().allPolicies.size(), 5);
        PolicyEntity first = h.cubit.state().allPolicies.first();
        QList<MainScreenState> states;
        QObject::connect(&h.cubit, &CubitBase::stateChanged, [&] { states << h.cubit.state(); });
        h.cubit.updateStatusProlong(first);
        QCOMPARE(states.size(), 3);
        QVERIFY(states[0].mainScreenState.isWaiting());
        const auto& all = h.cubit.state().allPolicies;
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
