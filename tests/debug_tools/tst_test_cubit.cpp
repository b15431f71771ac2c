// The debug screen's holder and its test push request on the loopback back end, and how the
// tools are wired into the app: registered only in builds with the debug tools, fed with the push
// token by the push set-up.

#include "foundation/environment/debug_tools.h"
#include "foundation/localization/localization.h"
#include "debug_tools_backend.h"
#include "app/di/configure_dependencies.h"
#include "foundation/di/service_locator.h"
#include "features/notification/domain/notification_service.h"
#include "features/debug_mode/domain/easter_egg_debug_mode.h"
#include "features/debug_mode/presentation/debug_mode_tools.h"
#include "foundation/environment/app_config.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using Snapshot = TestState::Snapshot;

namespace {
// Known at compile time from MARLEVO_DEBUG_TOOLS, so the wiring tests can expect the holder and
// its repository to be registered just when this returns true.
bool builtWithDebugTools() {
#ifdef MARLEVO_DEBUG_TOOLS
    return true;
#else
    return false;
#endif
}
} // namespace

// init() gives each test a fresh DebugToolsBackend. cleanup() checks that no request the back end
// received carried an Authorization header, then drops the back end and resets the locator, so
// registrations made by the wiring tests do not carry over into the next test.
class TestTestCubit : public QObject {
    Q_OBJECT
    std::unique_ptr<DebugToolsBackend> b;

private slots:
    // The tables are loaded once and the locale is set to Russian before any test runs, so the
    // error messages the holder builds come from the loaded tables in that language.
    void initTestCase() {
        auto& loc = Localization::instance();
        loc.loadTables();
        loc.setLocale(QStringLiteral("ru"));
    }
    // A new back end for every test, so its request list and registered answers start empty.
    void init() { b = std::make_unique<DebugToolsBackend>(); }
    void cleanup() {
        // This runs after every test, including ones that return early, so every request in the
        // suite is checked; when the check fails the offending request's target is printed.
        for (const auto& r : b->server.requests()) QVERIFY2(!r.hasHeader("Authorization"), r.target.constData());
        b.reset();
        // The locator is reset after the back end is gone, so singletons registered by
        // configureDependencies do not outlive the test that made them.
        locator().reset();
    }

    // ---- the state value ---------------------------------------------------------------

    void stateValue() {
        // A default state has neither a snapshot nor a token, and its text prints both as null.
        const TestState initial;
        QVERIFY(!initial.stateSnapshot);
        QVERIFY(!initial.pushToken);
        QCOMPARE(initial.text(), QStringLiteral("TestState(stateSnapshot: null, pushToken: null)"));
        QCOMPARE(toText(initial), initial.text());

        // withPushToken returns a changed copy and leaves initial untouched, which the inequality
        // check at the end of this test relies on.
        const TestState withToken = initial.withPushToken(QStringLiteral("tok"));
        QCOMPARE(withToken.pushToken, std::optional<QString>(QStringLiteral("tok")));
        QVERIFY(!withToken.stateSnapshot); // the copy keeps the other field
        const TestState done = withToken.withSnapshot(Snapshot::withData(ConnectionState::done, true));
        QCOMPARE(done.pushToken, withToken.pushToken);
        // The snapshot prints as its connection state, data and error, here done, true and null,
        // followed by the token text.
        QCOMPARE(done.text(), QStringLiteral("TestState(stateSnapshot: AsyncSnapshot(done, true, null), pushToken: tok)"));

        // Equality and hash over both fields.
        QCOMPARE(done, withToken.withSnapshot(Snapshot::withData(ConnectionState::done, true)));
        // Equal states must hash alike. The next lines check that a different token changes both
        // equality and the hash.
        QCOMPARE(qHash(done), qHash(withToken.withSnapshot(Snapshot::withData(ConnectionState::done, true))));
        QVERIFY(done != withToken);
        QVERIFY(done != done.withPushToken(QStringLiteral("other")));
        QVERIFY(qHash(done) != qHash(done.withPushToken(QStringLiteral("other"))));
        // An empty string is still stored as a present optional, so the result differs from the
        // initial state, whose token is absent.
        QVERIFY(initial.withPushToken(QString()) != initial); // an empty token is still a saved token
    }

    // ---- the holder --------------------------------------------------------------------

    void savePushTokenKeepsTheSnapshot() {
        auto cubit = b->makeCubit();
        QSignalSpy changed(cubit.get(), &CubitBase::stateChanged);
        // Saving a token publishes one new state, sets the token and leaves stateSnapshot absent.
        cubit->savePushToken(QStringLiteral("push-1"));
        QCOMPARE(cubit->state().pushToken, std::optional<QString>(QStringLiteral("push-1")));
        QCOMPARE(cubit->pushToken(), QStringLiteral("push-1"));
        QVERIFY(!cubit->state().stateSnapshot);
        QCOMPARE(changed.size(), 1);
        // Saving the same token again gives an equal state, so the signal count stays at 1.
        cubit->savePushToken(QStringLiteral("push-1")); // the same state is not published again
        QCOMPARE(changed.size(), 1);
        // QML sees the token as a property.
        QCOMPARE(cubit->property("pushToken").toString(), QStringLiteral("push-1"));
    }

    // With the second row no token is saved, so pushToken() yields the empty text and the body
    // carries an empty JSON string.
    void testPushSendsTheTokenWithoutTheUserToken_data() {
        QTest::addColumn<QString>("token");
        QTest::newRow("saved token") << "fcm-token-42";
        QTest::newRow("no token saved yet: empty text") << "";
    }
    void testPushSendsTheTokenWithoutTheUserToken() {
        QFETCH(QString, token);
        // The server answers with data null, yet the holder still ends in done with data true, so
        // success here does not depend on the answer's data field.
        b->server.on("POST", QStringLiteral("/api/v1/push-test"), TestBackend::json(QByteArray(R"({"data": null})")));
        auto cubit = b->makeCubit();
        // In the empty-token row nothing is saved, so the state's pushToken stays absent while
        // pushToken() gives the empty text.
        if (!token.isEmpty()) cubit->savePushToken(token);

        QList<TestState> states;
        // Records each published state in order, so the waiting-then-done sequence can be checked.
        connect(cubit.get(), &CubitBase::stateChanged, this, [&] { states << cubit->state(); });
        // What the screen's button does: the saved token, or the empty text.
        waitForTask(cubit->requestTestPush(cubit->pushToken()));

        QCOMPARE(b->server.count(), 1);
        const auto& r = b->server.last();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QStringLiteral("/api/v1/push-test"));
        QVERIFY(r.header("Content-Type")->startsWith("application/json"));
        // The expected body is built by hand with the keys title, text and push_token in that
        // order. For the first row it ends with "push_token":"fcm-token-42"}.
        const QByteArray expected = "{\"title\":\"test\",\"text\":\"test\",\"push_token\":\""
                                    + token.toUtf8() + "\"}";
        QCOMPARE(r.body, expected);
        QVERIFY(!r.hasHeader("Authorization"));
        QVERIFY(r.hasHeader("appVersion")); // the app-info headers still go with it

        // Exactly two states are published: waiting, then done with data true.
        QCOMPARE(states.size(), 2);
        QCOMPARE(states[0].stateSnapshot, std::optional<Snapshot>(Snapshot::waiting()));
        QCOMPARE(states[1].stateSnapshot, std::optional<Snapshot>(Snapshot::withData(ConnectionState::done, true)));
        if (!token.isEmpty()) QCOMPARE(states[1].pushToken, std::optional<QString>(token));
        // The repository factory runs once for this single request.
        QCOMPARE(b->repositoriesMade, 1);
    }

    // Rows 400 and 404 carry a message in the body that must become the error text. Row 500 has no
    // body, so only a non-empty message is required.
    void failedRequestEndsInAnErrorState_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("server refuses with a message") << 400 << QByteArray(R"({"message": "Токен не найден"})")
                                                       << QStringLiteral("Токен не найден");
        QTest::newRow("server error without a body") << 500 << QByteArray() << QString();
        QTest::newRow("unknown path") << 404 << QByteArray(R"({"message": "Not found"})") << QStringLiteral("Not found");
    }
    void failedRequestEndsInAnErrorState() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // A row with an empty body is answered by TestBackend::empty, the others by a JSON answer;
        // both use the row's status.
        b->server.on("POST", QStringLiteral("/api/v1/push-test"),
                     body.isEmpty() ? TestBackend::empty(status) : TestBackend::json(body, status));
        auto cubit = b->makeCubit();
        cubit->savePushToken(QStringLiteral("push-1"));
        waitForTask(cubit->requestTestPush(QStringLiteral("push-1")));

        const auto& s = cubit->state().stateSnapshot;
        QVERIFY(s);
        QCOMPARE(s->connectionState, ConnectionState::done);
        QVERIFY(!s->hasData()); // never reported as sent
        QVERIFY(s->hasError());
        QVERIFY(!s->error->message.isEmpty());
        // Rows whose expected message is empty get only the non-empty check above.
        if (!message.isEmpty()) QCOMPARE(s->error->message, message);
        QVERIFY(!cubit->waiting());
        // A failed request keeps the saved token.
        QCOMPARE(cubit->state().pushToken, std::optional<QString>(QStringLiteral("push-1")));
        // QML reads the error from the holder's status.
        const AsyncStatus shown = cubit->property("status").value<AsyncStatus>();
        QVERIFY(shown.hasError());
        QCOMPARE(shown.error().message, s->error->message);
    }

    // Points the production API root at port 1 on loopback and uses one-second timeouts, so the
    // request fails at the transport level instead of with an HTTP status. It still has to end in
    // done, with an error and no data.
    void unreachableServerEndsInAnErrorState() {
        AppSettings s = AppSettings::fromBuild();
        s.prodApiRoot = QStringLiteral("http://127.0.0.1:1"); // nothing listens there
        auto config = AppConfig::prod(s);
        DioContainer dio(*config, b->talker, PackageInfo{}, HttpTimeouts{1s, 1s});
        // The holder is built directly with a factory that returns a network repository over this
        // container, so this test does not use the back end's makeCubit.
        TestCubit cubit([&dio]() -> std::shared_ptr<TestRepository> { return std::make_shared<TestNetworkRepository>(dio); });
        waitForTask(cubit.requestTestPush(QString()));
        QVERIFY(cubit.state().stateSnapshot);
        QVERIFY(cubit.state().stateSnapshot->hasError());
        QVERIFY(!cubit.state().stateSnapshot->hasData());
        QCOMPARE(cubit.state().stateSnapshot->connectionState, ConnectionState::done);
    }

    // The first POST is answered with 503 and the second with an empty object, in that order. The
    // second, successful request must replace the error snapshot completely.
    void aRetryAfterAFailureClearsTheError() {
        b->server.onSequence("POST", QStringLiteral("/api/v1/push-test"),
                             {TestBackend::json(QByteArray(R"({"message": "busy"})"), 503), TestBackend::json(QByteArray("{}"))});
        auto cubit = b->makeCubit();
        waitForTask(cubit->requestTestPush(QString()));
        QVERIFY(cubit->state().stateSnapshot->hasError());
        waitForTask(cubit->requestTestPush(QString()));
        QCOMPARE(cubit->state().stateSnapshot, std::optional<Snapshot>(Snapshot::withData(ConnectionState::done, true)));
        QCOMPARE(b->server.count(), 2);
    }

    void closedHolderDropsTheAnswer() {
        // The answer arrives 200 ms late. The holder is closed while it waits, so the late answer
        // is not published and the snapshot is still waiting after the task ends.
        b->server.on("POST", QStringLiteral("/api/v1/push-test"), TestBackend::json(QByteArray("{}")).after(200ms));
        auto cubit = b->makeCubit();
        auto task = cubit->requestTestPush(QString());
        QVERIFY(cubit->waiting());
        cubit->close();
        waitForTask(std::move(task));
        QVERIFY(cubit->state().stateSnapshot->isWaiting());
    }

    // ---- wiring ------------------------------------------------------------------------

    void registeredOnlyInBuildsWithTheTools() {
        // The locator is reset before configuring, so this test starts empty whatever the previous
        // test registered.
        locator().reset();
        DependencyOptions o;
        // configureDependencies is given in-memory secure storage through the options.
        o.storage = std::make_shared<InMemorySecureStorage>();
        waitForTask(configureDependencies(o));
        QCOMPARE(locator().isRegistered<TestCubit>(), builtWithDebugTools());
        QCOMPARE(locator().isRegistered<TestRepository>(), builtWithDebugTools());
        // Without the tools, the test only checks that the push set-up finishes when nothing is
        // registered to receive the token.
        if (!builtWithDebugTools()) {
            // The push set-up runs without the tools.
            waitForTask(locator().ref<NotificationService>().setup());
            return;
        }
        // The holder is not built until the first get. After that every get returns the same
        // instance, while each get of the repository creates a new network repository.
        QVERIFY(!locator().isReady<TestCubit>()); // lazy
        QCOMPARE(locator().get<TestCubit>(), locator().get<TestCubit>());
        QVERIFY(locator().get<TestRepository>() != locator().get<TestRepository>());
        QVERIFY(dynamic_cast<TestNetworkRepository*>(locator().get<TestRepository>().get()));
        QVERIFY(!locator().ref<TestCubit>().state().pushToken);

        // The push set-up hands its token on (this build has no push platform: the empty text).
        waitForTask(locator().ref<NotificationService>().setup());
        // After the push set-up the holder has a token that is present but empty.
        QCOMPARE(locator().ref<TestCubit>().state().pushToken, std::optional<QString>(QString()));
    }

    // The tools QML is handed are the module's: they read the registered holder, log and code
    // each time, so a restart of the services (or their absence) shows.
    void qmlToolsReadTheRegisteredServices() {
        locator().reset();
        DependencyOptions o;
        o.storage = std::make_shared<InMemorySecureStorage>();
        waitForTask(configureDependencies(o));
        // Forces the easter-egg mode to see the tools as built and turns the tools on, so create()
        // hands out the tools object. Both settings are undone at the end, so later tests see the
        // defaults.
        EasterEggDebugMode::setBuiltWithTools(true);
        debug_tools::setEnabled(true);
        // create() with null engines returns the module's tools object. Called again after the
        // locator is reset, it returns the same pointer.
        DebugModeTools* tools = DebugModeTools::create(nullptr, nullptr);
        QVERIFY(tools);
        QCOMPARE(tools->talker(), static_cast<QObject*>(locator().get<TalkerService>().get()));
        QCOMPARE(tools->testCubit(), builtWithDebugTools() ? locator().get<TestCubit>().get() : nullptr);
        QCOMPARE(tools->accessCode(), locator().ref<AppConfig>().debugCode());
        QVERIFY(!tools->accessCode().isEmpty());

        // After the reset the same object returns null pointers and an empty code. Each accessor
        // reads the locator when it is called, so the reset shows at once.
        locator().reset();
        QCOMPARE(DebugModeTools::create(nullptr, nullptr), tools);
        QCOMPARE(tools->talker(), nullptr);
        QCOMPARE(tools->testCubit(), nullptr);
        QCOMPARE(tools->accessCode(), QString());
        debug_tools::setEnabled(false);
        EasterEggDebugMode::setBuiltWithTools(std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestTestCubit)
#include "tst_test_cubit.moc"
