// The mortgage pre-calculation holder over the real client and the loopback server: one request
// per kind while one is running (title included), the combined run, the online-issue flag told to
// the notifier, the derived values, and replies that arrive after clear() being dropped.

#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/mortgage/mortgage_samples.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QSignalSpy>
#include <QtTest>

using namespace mortgage_samples;
using namespace std::chrono_literals;

namespace {
// The paths carry bank id 42, the same id every Env helper passes.
const QString kHealth = QStringLiteral("/api/v1/ais/NsByBankId/42/calc");
const QString kProperty = QStringLiteral("/api/v1/ais/IpotekByBankId/42/calc");
const QString kTitle = QStringLiteral("/api/v1/ais/TitleByBankId/42/calc");

// Builds a success body with sum as a string and the online flag as a number, e.g. price("100.5",
// 1) gives {"data":{"sum":"100.5","online_draw_up":1}}.
TestBackend::Answer price(const char* sum, int online) {
    return TestBackend::json(QStringLiteral("{\"data\":{\"sum\":\"%1\",\"online_draw_up\":%2}}").arg(QLatin1String(sum)).arg(online).toUtf8());
}

// Members are built in the order declared: link needs server and talker, and the cubit takes the
// notifier's address, so notifier comes first. Reverse destruction destroys the cubit before the
// notifier.
struct Env {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker};
    OnlineDrawUpNotifier notifier;
    InsurancePrecalculationCubit cubit{std::make_shared<NetMortageCalc>(*link.dio), &notifier};
    Env() {
        talker.setEchoToStderr(false);
        talker.init();
    }
    const InsurancePrecalculationState& state() const { return cubit.state(); }
    // health() and property() resolve to the reply's online flag, or an empty optional when
    // nothing is written; title() yields no value.
    QCoro::Task<std::optional<bool>> health() {
        return cubit.fetchHealthInsurancePrecalculation(mortgage_samples::health(), 42, QStringLiteral("6900000100000"),
                                                        QStringLiteral("1 000"), {});
    }
    QCoro::Task<std::optional<bool>> property() {
        return cubit.fetchPropertyInsurancePrecalculation(mortgage_samples::propertyRecord(), 42, QStringLiteral("6900000100000"),
                                                          QStringLiteral("1 000"), {});
    }
    QCoro::Task<> title() {
        return cubit.fetchTitleInsurancePrecalculation(mortgage_samples::title(), 42, QStringLiteral("6900000100000"),
                                                       QStringLiteral("1 000"));
    }
    QCoro::Task<std::optional<bool>> both() {
        return cubit.fetchStuffAndHealthInsurancePrecalculation(42, QStringLiteral("6900000100000"), mortgage_samples::health(),
                                                                {}, QStringLiteral("1 000"), mortgage_samples::propertyRecord(), {});
    }
    // Counts error-level talker entries whose message contains the given call name; tests use it
    // to check that a failure is logged once.
    int errorsNaming(const QString& call) const {
        int n = 0;
        for (const auto& e : talker.history()) n += e.level == TalkerEntry::Level::error && e.message.contains(call);
        return n;
    }
};
} // namespace

class TestMortgagePrecalculation : public QObject {
    Q_OBJECT

private slots:
    // The first call marks health as waiting before it suspends. The second sees that and returns
    // an already ready task with an empty optional, so the server gets a single request, and the
    // first yields true from online_draw_up 1.
    void healthOnceWhileRunning() {
        Env e;
        e.server.on("POST", kHealth, price("100.5", 1).after(100ms));
        auto first = e.health();
        QVERIFY(e.state().healthInsurancePrecalculationResult.isWaiting());
        auto second = e.health();
        QVERIFY(second.isReady());
        QVERIFY(!waitForTask(std::move(second)));
        QCOMPARE(waitForTask(std::move(first)), std::optional<bool>(true));
        QCOMPARE(e.server.requestsTo(kHealth).size(), 1);
        QCOMPARE(e.state().healthInsurancePrecalculationResult.data->sum, QStringLiteral("100.5"));
        QCOMPARE(e.state().healthInsurancePrecalculationResult.connectionState, ConnectionState::done);
    }

    // Title has the same guard as the others: a second call while one runs sends nothing.
    void titleOnceWhileRunning() {
        Env e;
        e.server.on("POST", kTitle, price("50", 0).after(100ms));
        auto first = e.title();
        auto second = e.title();
        waitForTask(std::move(second));
        waitForTask(std::move(first));
        QCOMPARE(e.server.requestsTo(kTitle).size(), 1);
        QVERIFY(e.state().titleInsurancePrecalculationResult.hasData());
    }

    // A missing record stops each call before any request and before any state is published,
    // including the combined call when its property record is missing.
    void noRecordNoRequest() {
        Env e;
        QSignalSpy changes(&e.cubit, &CubitBase::stateChanged);
        QVERIFY(!waitForTask(e.cubit.fetchHealthInsurancePrecalculation(std::nullopt, 42, {}, {}, {})));
        waitForTask(e.cubit.fetchTitleInsurancePrecalculation(std::nullopt, 42, {}, {}));
        QVERIFY(!waitForTask(e.cubit.fetchStuffAndHealthInsurancePrecalculation(42, {}, health(), {}, {}, std::nullopt, {})));
        QCOMPARE(e.server.count(), 0);
        QCOMPARE(changes.count(), 0);
    }

    // The combined result is true only when both replies carry online_draw_up 1; one 0 on either
    // side gives false.
    void combinedRuns_data() {
        QTest::addColumn<int>("propertyOnline");
        QTest::addColumn<int>("healthOnline");
        QTest::addColumn<bool>("combined");
        QTest::newRow("both online") << 1 << 1 << true;
        QTest::newRow("health not online") << 1 << 0 << false;
        QTest::newRow("property not online") << 0 << 1 << false;
    }
    void combinedRuns() {
        QFETCH(int, propertyOnline);
        QFETCH(int, healthOnline);
        Env e;
        e.server.on("POST", kProperty, price("300", propertyOnline));
        e.server.on("POST", kHealth, price("200", healthOnline));
        // QTEST dereferences the optional, so an empty result here would be undefined rather than
        // a failed compare.
        QTEST(*waitForTask(e.both()), "combined");
        QCOMPARE(e.state().propertyInsurancePrecalculationResult.data->sum, QStringLiteral("300"));
        QCOMPARE(e.state().healthInsurancePrecalculationResult.data->sum, QStringLiteral("200"));
        // Property first; neither carries loan-agreement values.
        QCOMPARE(e.server.requests()[0].path, kProperty);
        QCOMPARE(e.server.requests()[1].path, kHealth);
        QVERIFY(e.server.requests()[1].json().at("ipotek_date").is_null());
        QCOMPARE(e.server.requests()[1].json().at("no_loan_agreement").as_bool(), false);
    }

    // A property request already running alone does not block the combined run: it sends its own
    // property request, two in all, and still returns true.
    void combinedWhileOnlyPropertyRuns() {
        Env e;
        e.server.on("POST", kProperty, price("300", 1).after(50ms));
        e.server.on("POST", kHealth, price("200", 1));
        auto alone = e.property();
        auto combined = e.both();
        QCOMPARE(waitForTask(std::move(combined)), std::optional<bool>(true));
        waitForTask(std::move(alone));
        QCOMPARE(e.server.requestsTo(kProperty).size(), 2);
        QCOMPARE(e.server.requestsTo(kHealth).size(), 1);
    }

    // When property fails the combined run stops before the health request, copies property's
    // error into the health result and logs one error naming the property call.
    void combinedPropertyFails() {
        Env e;
        e.server.on("POST", kProperty, TestBackend::json(QByteArray("{\"message\":\"down\"}"), 500));
        e.server.on("POST", kHealth, price("200", 1));
        QVERIFY(!waitForTask(e.both()));
        QCOMPARE(e.server.requestsTo(kHealth).size(), 0);
        QVERIFY(e.state().propertyInsurancePrecalculationResult.hasError());
        QCOMPARE(e.state().healthInsurancePrecalculationResult.error, e.state().propertyInsurancePrecalculationResult.error);
        QVERIFY(e.state().hasError());
        QCOMPARE(e.errorsNaming(QStringLiteral("IMortageCalc.fetchPropertyInsurancePrice")), 1);
    }

    // Only the health call tells the notifier. Here it returns true from its own flag 1, yet the
    // notifier is told false, matching property's earlier flag 0.
    void notifierHearsTheCombinedFlag() {
        Env e;
        QSignalSpy told(&e.notifier, &OnlineDrawUpNotifier::valueChanged);
        e.server.on("POST", kProperty, price("300", 0));
        e.server.on("POST", kHealth, price("200", 1));
        QCOMPARE(waitForTask(e.property()), std::optional<bool>(false));
        QCOMPARE(told.count(), 0); // only life-and-health tells it
        QCOMPARE(waitForTask(e.health()), std::optional<bool>(true));
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.last().at(0).toBool(), false);
        QCOMPARE(e.notifier.value(), false);
    }

    // An empty state is not a success, and a title result alone is enough for success.
    void derivedValues() {
        Env e;
        QVERIFY(e.state().isEmpty());
        QVERIFY(!e.state().success());
        e.server.on("POST", kTitle, price("50", 1));
        waitForTask(e.title());
        QVERIFY(e.state().success()); // the title alone is a success
        QVERIFY(!e.state().isEmpty());

        // The server answers the second property and title requests with errors.
        e.server.on("POST", kProperty, TestBackend::json(QByteArray("{\"message\":\"p\"}"), 500));
        e.server.on("POST", kTitle, TestBackend::json(QByteArray("{\"message\":\"t\"}"), 404));
        waitForTask(e.property());
        waitForTask(e.title());
        QVERIFY(e.state().hasError());
        // With property and title both failed, error() reports property's error, not title's.
        QCOMPARE(e.state().error(), e.state().propertyInsurancePrecalculationResult.error);
        QVERIFY(e.state().error() != e.state().titleInsurancePrecalculationResult.error);
        QCOMPARE(e.errorsNaming(QStringLiteral("IMortageCalc.fetchTitleInsurancePrice")), 1);
    }

    // A reply that comes after clear() belongs to a case the user left: it is dropped.
    void lateReplyAfterClearDropped() {
        Env e;
        e.server.on("POST", kHealth, price("100", 1).after(150ms));
        e.server.on("POST", kProperty, price("300", 1).after(150ms));
        auto health = e.health();
        auto property = e.property();
        e.cubit.clear();
        QVERIFY(e.state().isEmpty());
        QVERIFY(!waitForTask(std::move(health)));
        QVERIFY(!waitForTask(std::move(property)));
        QVERIFY(e.state().isEmpty());
        // A new run after the clear is written as usual.
        e.server.on("POST", kHealth, price("100", 1));
        QCOMPARE(waitForTask(e.health()), std::optional<bool>(true));
        QVERIFY(e.state().healthInsurancePrecalculationResult.hasData());
    }

    // close() while a request is pending: the task still finishes, with an empty optional.
    void closedHolderDropsReplies() {
        Env e;
        e.server.on("POST", kHealth, price("100", 1).after(100ms));
        auto health = e.health();
        e.cubit.close();
        QVERIFY(!waitForTask(std::move(health)));
    }
};

QTEST_GUILESS_MAIN(TestMortgagePrecalculation)
#include "tst_mortgage_precalculation.moc"
