// Push registration and local notifications: the two endpoints on the loopback back-end, the
// device-id rule, the set-up steps per platform, token refreshes and which messages are shown.

#include "foundation/data/network/auth_interceptor.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/app_platform_profile.h"
#include "foundation/environment/debug_tools.h"
#include "features/device_info/domain/device_info_service.h"
#include "features/notification/data/notification_network_repository.h"
#include "features/notification/data/notifications_api.h"
#include "features/notification/domain/notification_service.h"
#include "libs/messaging_service/messaging_service.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/answer_later.h"
#include "tests/support/fake_local_notifications.h"
#include "tests/support/fake_messaging_service.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

using namespace std::chrono_literals;

// Registers PlatformKind with the meta-type system so it can be a QTest data column and pass
// through QFETCH.
Q_DECLARE_METATYPE(PlatformKind)

namespace {
// The package name "ru.marlevo.app" is the value attachPushTokenGoesWithoutTheUserToken expects in
// the packageName header.
const PackageInfo kPackage{QStringLiteral("Marlevo"), QStringLiteral("ru.marlevo.app"), QStringLiteral("2.4.1"),
                           QStringLiteral("241")};

// deviceId returns exactly the optional it was built with, so tests can choose between an absent
// id, an empty one and a real one.
class FixedDeviceInfo : public DeviceInfoService {
public:
    explicit FixedDeviceInfo(std::optional<QString> id) : id(std::move(id)) {}
    std::optional<QString> id;
    QCoro::Task<> setup() override { co_await test_support::answerLater(); }
    std::optional<QString> deviceId() const override { return id; }
};

// Each call is recorded before the coroutine suspends. The recorded lists therefore show every
// call the service made, even one it fired and never awaited.
class RecordingRepository : public NotificationRepository {
public:
    QStringList tokens;
    QStringList actions;
    QCoro::Task<> attachPushToken(QString token) override {
        tokens << token;
        co_await test_support::answerLater();
    }
    QCoro::Task<> relation(QString action) override {
        actions << action;
        co_await test_support::answerLater();
    }
};

// The app's shared client pointed at the loopback back-end, with a logged-in user's token.
struct Client : LoopbackClient {
    // Passing kPackage makes every request from this client carry that package's data.
    Client(const TestBackend& backend, TalkerService& talker) : LoopbackClient(backend, talker, kPackage) {}
};

// Every message built here carries smallIcon "ic_push" and the data entries screen and count.
// foregroundMessages expects these rendered as the payload "{screen: policies, count: 2}", in
// insertion order.
UniversalRemoteMessage message(std::optional<QString> title, std::optional<QString> body,
                               std::optional<QString> androidImage = {}, std::optional<QString> appleImage = {}) {
    UniversalRemoteMessage m;
    m.notification.title = std::move(title);
    m.notification.body = std::move(body);
    m.notification.android.imageUrl = std::move(androidImage);
    m.notification.android.smallIcon = QStringLiteral("ic_push");
    m.notification.apple.imageUrl = std::move(appleImage);
    m.data["screen"] = "policies";
    m.data["count"] = 2;
    return m;
}

// Lets fire-and-forget work started by the service finish.
void settle() { QTest::qWait(20); }
} // namespace

// One TalkerService is shared by every test, and its messages build up across them.
// failedShowStaysInTheListener therefore only checks that its line is among them.
class TestNotifications : public QObject {
    Q_OBJECT
    TalkerService m_talker;

    // Builds a NotificationService from fakes. The repository factory always returns the same
    // recording repository and counts how often it is asked. savedTokens collects what the service
    // passes to its save callback.
    struct Harness {
        std::shared_ptr<FakeMessagingService> messaging = std::make_shared<FakeMessagingService>();
        std::shared_ptr<RecordingRepository> repository = std::make_shared<RecordingRepository>();
        std::shared_ptr<FakeLocalNotifications> local = std::make_shared<FakeLocalNotifications>();
        std::shared_ptr<FakePushPictures> pictures = std::make_shared<FakePushPictures>();
        QStringList savedTokens;
        int repositoriesMade = 0;
        std::unique_ptr<NotificationService> service;

        explicit Harness(TalkerService* talker) {
            service = std::make_unique<NotificationService>(
                messaging,
                [this] {
                    // Counting factory calls lets noTokenSendsNothing prove a repository was never
                    // even requested.
                    ++repositoriesMade;
                    return std::static_pointer_cast<NotificationRepository>(repository);
                },
                local, pictures, [this](const QString& t) { savedTokens << t; }, talker);
        }
        // Runs the set-up; returns the error text, empty on success.
        QString setup() {
            QString error;
            try {
                // Any std::exception from the set-up becomes text. A failing step is reported this
                // way, not by aborting the test.
                waitForTask(service->setup());
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            // settle runs after a failure too, so work the set-up started without awaiting has
            // landed before anything is checked.
            settle();
            return error;
        }
    };

private slots:
    void initTestCase() {
        // Turns off stderr echo and debug tools so test output holds only test results.
        m_talker.setEchoToStderr(false);
        debug_tools::setEnabled(false);
    }
    // Resets the platform profile after every test, so an Override made in one test cannot reach
    // the next.
    void cleanup() { AppPlatformProfile::reset(); }

    // ---- the endpoints ----
    void attachPushTokenGoesWithoutTheUserToken() {
        // The client holds a user token, but this endpoint must go without Authorization while
        // still carrying the packageName header. The body keys come in the order push_token,
        // device_id.
        TestBackend backend;
        backend.on("POST", "/api/v1/push-token/set", TestBackend::json(QByteArray(R"({"data": null})")));
        Client client(backend, m_talker);
        NotificationsApi api(*client.dio);
        waitForTask(api.attachPushToken(QStringLiteral("push-1"), QStringLiteral("device-1")));
        QCOMPARE(backend.count(), 1);
        const auto& r = backend.last();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QStringLiteral("/api/v1/push-token/set"));
        QCOMPARE(r.body, QByteArray(R"({"push_token":"push-1","device_id":"device-1"})"));
        QVERIFY(!r.hasHeader("Authorization"));
        QCOMPARE(r.header("packageName"), std::optional<QByteArray>("ru.marlevo.app"));
    }

    void relationCarriesTheUserToken_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("login") << QStringLiteral("create");
        QTest::newRow("log-out") << QStringLiteral("remove");
    }
    // Both actions go to the same endpoint with the user's bearer token and the device id. Only
    // the action text differs between login and log-out.
    void relationCarriesTheUserToken() {
        QFETCH(QString, action);
        TestBackend backend;
        backend.on("POST", "/api/v1/device-id/relation", TestBackend::empty());
        Client client(backend, m_talker);
        NotificationsApi api(*client.dio);
        waitForTask(api.relation(QStringLiteral("device-1"), action));
        const auto& r = backend.last();
        QCOMPARE(r.path, QStringLiteral("/api/v1/device-id/relation"));
        QCOMPARE(r.body, QByteArray(R"({"device_id":"device-1","action":")") + action.toUtf8() + "\"}");
        QCOMPARE(r.header("Authorization"), std::optional<QByteArray>("Bearer user-token"));
    }

    void repositorySendsNothingWithoutADeviceId_data() {
        QTest::addColumn<std::optional<QString>>("deviceId");
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
    }
    // With an absent or an empty device id, the repository sends neither request. The 50 ms wait
    // gives a stray request time to arrive before the count is checked.
    void repositorySendsNothingWithoutADeviceId() {
        QFETCH(std::optional<QString>, deviceId);
        TestBackend backend;
        Client client(backend, m_talker);
        NotificationNetworkRepository repository(std::make_shared<NotificationsApi>(*client.dio),
                                                 std::make_shared<FixedDeviceInfo>(deviceId));
        waitForTask(repository.attachPushToken(QStringLiteral("push-1")));
        waitForTask(repository.relation(QStringLiteral("create")));
        QTest::qWait(50);
        QCOMPARE(backend.count(), 0);
    }

    void repositorySwallowsFailures_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("unauthorised") << 401;
        QTest::newRow("no server") << 0;
    }
    // Each task must complete without throwing: a 500, a 401, or no server at all.
    void repositorySwallowsFailures() {
        QFETCH(int, status);
        auto backend = std::make_unique<TestBackend>();
        backend->setFallback(TestBackend::json(QByteArray(R"({"message": "no"})"), status ? status : 500));
        Client client(*backend, m_talker);
        // For the "no server" row the backend is destroyed after the client learned its address,
        // so requests meet a closed port. Only rows with a server check that both requests reached
        // it.
        if (status == 0) backend.reset(); // nobody listens on that port any more
        NotificationNetworkRepository repository(std::make_shared<NotificationsApi>(*client.dio),
                                                 std::make_shared<FixedDeviceInfo>(QStringLiteral("device-1")));
        waitForTask(repository.attachPushToken(QStringLiteral("push-1")));
        waitForTask(repository.relation(QStringLiteral("remove")));
        if (backend) QCOMPARE(backend->count(), 2);
    }

    // The 100 ms delay keeps the request open while the repository is destroyed. Awaiting the task
    // afterwards must still complete, with exactly one request sent.
    void repositoryMayBeDroppedWhileSending() {
        TestBackend backend;
        backend.on("POST", "/api/v1/device-id/relation", TestBackend::empty().after(100ms));
        Client client(backend, m_talker);
        auto repository = std::make_unique<NotificationNetworkRepository>(
            std::make_shared<NotificationsApi>(*client.dio), std::make_shared<FixedDeviceInfo>(QStringLiteral("d")));
        auto task = repository->relation(QStringLiteral("remove"));
        repository.reset();
        waitForTask(std::move(task));
        QCOMPARE(backend.count(), 1);
    }

    // ---- set-up ----
    void setupOrderAndTokenRegistration() {
        // With no Override, the default profile applies. The expected list fixes the set-up order,
        // from initializeApp to getTokenRefreshSubscription last, and the token is saved and sent
        // exactly once.
        Harness h(&m_talker);
        h.messaging->token = QStringLiteral("push-1");
        QCOMPARE(h.setup(), QString());
        const QStringList expected{QStringLiteral("initializeApp"), QStringLiteral("getToken"),
                                   QStringLiteral("requestPermission"), QStringLiteral("registerBackgroundHandler"),
                                   QStringLiteral("onMessageOpenedApp"), QStringLiteral("onMessage"),
                                   QStringLiteral("getInitialMessage"), QStringLiteral("getTokenRefreshSubscription")};
        QCOMPARE(h.messaging->calls, expected);
        QCOMPARE(h.savedTokens, QStringList{QStringLiteral("push-1")});
        QCOMPARE(h.repository->tokens, QStringList{QStringLiteral("push-1")});
        QCOMPARE(h.service->currentToken(), std::optional<QString>(QStringLiteral("push-1")));
        // Alert, badge and sound; nothing else.
        const NotificationPermissionRequest asked = h.messaging->lastPermissionRequest.value();
        QVERIFY(asked.alert && asked.badge && asked.sound);
        QVERIFY(!asked.announcement && !asked.carPlay && !asked.criticalAlert && !asked.provisional);
        // This platform has no channel and no presentation options.
        QVERIFY(h.local->channels.isEmpty());
        QVERIFY(!h.messaging->presentationOptions);
    }

    void platformPresentation_data() {
        QTest::addColumn<PlatformKind>("profile");
        QTest::newRow("android") << PlatformKind::android;
        QTest::newRow("ios") << PlatformKind::ios;
    }
    void platformPresentation() {
        QFETCH(PlatformKind, profile);
        // The Override lasts until the end of this function. cleanup resets the profile again
        // afterwards.
        AppPlatformProfile::Override o(profile);
        Harness h(&m_talker);
        QCOMPARE(h.setup(), QString());
        if (profile == PlatformKind::android) {
            // On android exactly one channel is created, with these values and importance 5, and
            // no presentation options. On ios it is the reverse.
            QCOMPARE(h.local->channels.size(), 1);
            const NotificationChannel& c = h.local->channels.first();
            QCOMPARE(c.id, QStringLiteral("Marlevo_Channel"));
            QCOMPARE(c.name, QStringLiteral("Marlevo"));
            QCOMPARE(c.description, QStringLiteral("Marlevo App Messages"));
            QCOMPARE(c.importance, 5);
            QVERIFY(c.showBadge && c.playSound && c.enableVibration && !c.enableLights);
            QVERIFY(!h.messaging->presentationOptions);
        } else {
            QVERIFY(h.local->channels.isEmpty());
            const auto options = h.messaging->presentationOptions.value();
            QVERIFY(options.alert && options.badge && options.sound);
        }
    }

    void noTokenSendsNothing_data() {
        QTest::addColumn<std::optional<QString>>("token");
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
    }
    void noTokenSendsNothing() {
        QFETCH(std::optional<QString>, token);
        Harness h(&m_talker);
        h.messaging->token = token;
        QCOMPARE(h.setup(), QString());
        // Both an absent and an empty token reach the save callback as one empty string. Nothing
        // is sent, and no repository is created.
        QCOMPARE(h.savedTokens, QStringList{QString()});
        QVERIFY(h.repository->tokens.isEmpty());
        QCOMPARE(h.repositoriesMade, 0);
    }

    // A refresh is compared with the current token, not with earlier ones. For example A, A, B, A
    // sends A, B, A: the repeated A is skipped, and the later A counts as a change from B.
    void refreshSendsOnlyAChangedToken() {
        Harness h(&m_talker);
        h.messaging->token = QStringLiteral("A");
        QCOMPARE(h.setup(), QString());
        QCOMPARE(h.repository->tokens, QStringList{QStringLiteral("A")});

        h.messaging->refreshToken(QStringLiteral("A")); // the current one again
        settle();
        QCOMPARE(h.repository->tokens, QStringList{QStringLiteral("A")});

        h.messaging->refreshToken(QStringLiteral("B"));
        settle();
        QCOMPARE(h.repository->tokens, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(h.service->currentToken(), std::optional<QString>(QStringLiteral("B")));

        h.messaging->refreshToken(QStringLiteral("A")); // changed again
        settle();
        QCOMPARE(h.repository->tokens, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
    }

    void emptyTokenUpdatesSendNothing() {
        Harness h(&m_talker);
        h.messaging->token = QStringLiteral("A");
        h.setup();
        // A missing or empty update is ignored and leaves the current token "A" in place.
        h.service->onTokenUpdate(std::nullopt);
        h.service->onTokenUpdate(QString());
        settle();
        QCOMPARE(h.repository->tokens, QStringList{QStringLiteral("A")});
    }

    void failingStepsDoNotSkipTheRest_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("error");
        QTest::newRow("messaging app") << "initializeApp" << "messaging app failed";
        QTest::newRow("token") << "getToken" << "no token";
        QTest::newRow("permission") << "requestPermission" << "permission refused";
        QTest::newRow("initial message") << "getInitialMessage" << "initial message failed";
    }
    // For each failing step, the set-up still registers one token listener and one message
    // listener, still calls getInitialMessage, and returns that step's error.
    void failingStepsDoNotSkipTheRest() {
        QFETCH(QString, failing);
        QFETCH(QString, error);
        Harness h(&m_talker);
        h.messaging->token = QStringLiteral("A");
        h.messaging->failInitializeApp = failing == QLatin1String("initializeApp");
        h.messaging->failGetToken = failing == QLatin1String("getToken");
        h.messaging->failPermission = failing == QLatin1String("requestPermission");
        h.messaging->failInitialMessage = failing == QLatin1String("getInitialMessage");
        // The set-up still reports the failure, for the start-up log.
        QCOMPARE(h.setup(), error);
        QCOMPARE(h.messaging->tokenListeners(), 1);
        QCOMPARE(h.messaging->messageListeners(), 1);
        QVERIFY(h.messaging->calls.contains(QStringLiteral("getInitialMessage")));
        // The start-up send needs getToken to succeed. When it fails, nothing is sent and the
        // saved token is empty, yet a later refresh is still sent.
        const QStringList sentAtStart = failing == QLatin1String("getToken") ? QStringList{} : QStringList{"A"};
        QCOMPARE(h.repository->tokens, sentAtStart);
        QCOMPARE(h.savedTokens, QStringList{failing == QLatin1String("getToken") ? QString() : QStringLiteral("A")});

        h.messaging->refreshToken(QStringLiteral("B"));
        settle();
        QCOMPARE(h.repository->tokens, sentAtStart + QStringList{QStringLiteral("B")});
    }

    // getToken runs before requestPermission, so when both fail its error is the one reported.
    void firstErrorWins() {
        Harness h(&m_talker);
        h.messaging->failGetToken = true;
        h.messaging->failPermission = true;
        QCOMPARE(h.setup(), QStringLiteral("no token"));
    }

    // ---- messages ----
    void foregroundMessages_data() {
        QTest::addColumn<PlatformKind>("profile");
        QTest::addColumn<bool>("shown");
        QTest::newRow("android") << PlatformKind::android << true;
        QTest::newRow("ios presents them itself") << PlatformKind::ios << false;
        QTest::newRow("other") << PlatformKind::other << false;
    }
    // Messages delivered while the app is open are posted locally only on android. On ios and on
    // other platforms nothing is posted.
    void foregroundMessages() {
        QFETCH(PlatformKind, profile);
        QFETCH(bool, shown);
        AppPlatformProfile::Override o(profile);
        Harness h(&m_talker);
        h.setup();
        h.messaging->deliver(message(QStringLiteral("Title"), QStringLiteral("Body")));
        settle();
        QCOMPARE(h.local->shown.size(), shown ? 1 : 0);
        if (!shown) return;
        const LocalNotificationRequest& r = h.local->shown.first();
        QCOMPARE(r.title, std::optional<QString>(QStringLiteral("Title")));
        QCOMPARE(r.body, std::optional<QString>(QStringLiteral("Body")));
        QCOMPARE(r.smallIcon, std::optional<QString>(QStringLiteral("ic_push")));
        QCOMPARE(r.payload, QStringLiteral("{screen: policies, count: 2}"));
        QCOMPARE(r.channel, NotificationChannel::app());
        QCOMPARE(r.color, 0xFFEF4123u);
        QVERIFY(!r.bigPicturePath);
        QCOMPARE(r.largeIconPath, QString());
        // Local notifications are set up once with the drawable icon name, before the message is
        // shown.
        QCOMPARE(h.local->initializedWith, QStringList{QStringLiteral("@drawable/notification_icon")});
    }

    // A message with data only is still shown on android, with no title and no body. Its payload
    // is rendered as "{k: v}".
    void dataOnlyMessageHasNoTitleOrBody() {
        AppPlatformProfile::Override o(PlatformKind::android);
        Harness h(&m_talker);
        h.setup();
        UniversalRemoteMessage m;
        m.data["k"] = "v";
        h.messaging->deliver(m);
        settle();
        QCOMPARE(h.local->shown.size(), 1);
        QVERIFY(!h.local->shown.first().title);
        QVERIFY(!h.local->shown.first().body);
        QCOMPARE(h.local->shown.first().payload, QStringLiteral("{k: v}"));
    }

    void tappedAndLaunchingMessagesAreNotPostedAgain_data() {
        QTest::addColumn<PlatformKind>("profile");
        QTest::newRow("android") << PlatformKind::android;
        QTest::newRow("ios") << PlatformKind::ios;
        QTest::newRow("other") << PlatformKind::other;
    }
    // On every platform, neither the launching message nor a tapped one is posted again as a local
    // notification.
    void tappedAndLaunchingMessagesAreNotPostedAgain() {
        QFETCH(PlatformKind, profile);
        AppPlatformProfile::Override o(profile);
        Harness h(&m_talker);
        h.messaging->initialMessage = message(QStringLiteral("Launch"), QStringLiteral("it"));
        QCOMPARE(h.setup(), QString());
        h.messaging->openFromBackground(message(QStringLiteral("Tapped"), QStringLiteral("it")));
        settle();
        QVERIFY(h.local->shown.isEmpty());
    }

    void pictures_data() {
        QTest::addColumn<PlatformKind>("profile");
        QTest::addColumn<bool>("pictureSaved");
        QTest::addColumn<QString>("expectedUrl");
        QTest::newRow("android, saved") << PlatformKind::android << true << "https://cdn.example/a.png";
        QTest::newRow("android, download failed") << PlatformKind::android << false << "https://cdn.example/a.png";
        QTest::newRow("ios uses the apple picture") << PlatformKind::ios << true << "https://cdn.example/i.png";
        QTest::newRow("other has none") << PlatformKind::other << false << "";
    }
    // onMessage is called directly, without the set-up. Unlike a message delivered to the
    // listener, it shows on ios and other platforms too, so the platform filter works in the
    // listener and not in onMessage.
    void pictures() {
        QFETCH(PlatformKind, profile);
        QFETCH(bool, pictureSaved);
        QFETCH(QString, expectedUrl);
        AppPlatformProfile::Override o(profile);
        Harness h(&m_talker);
        // The fake returns a path only for a URL in files. An empty files map models a failed
        // download.
        if (pictureSaved) h.pictures->files.insert(expectedUrl, QStringLiteral("/docs/push_picture_1.png"));
        waitForTask(h.service->onMessage(message(QStringLiteral("T"), QStringLiteral("B"),
                                                 QStringLiteral("https://cdn.example/a.png"),
                                                 QStringLiteral("https://cdn.example/i.png"))));
        // android asks for the android image URL, ios for the apple one, and other platforms ask
        // for nothing.
        QCOMPARE(h.pictures->requested, expectedUrl.isEmpty() ? QStringList{} : QStringList{expectedUrl});
        // A failed download still shows the notification, without the picture.
        QCOMPARE(h.local->shown.size(), 1);
        const LocalNotificationRequest& r = h.local->shown.first();
        // A saved picture sets both the big picture and the large icon to the same path. Without
        // one, both stay empty.
        if (pictureSaved) {
            QCOMPARE(r.bigPicturePath, std::optional<QString>(QStringLiteral("/docs/push_picture_1.png")));
            QCOMPARE(r.largeIconPath, QStringLiteral("/docs/push_picture_1.png"));
        } else {
            QVERIFY(!r.bigPicturePath);
            QCOMPARE(r.largeIconPath, QString());
        }
    }

    void absentMessageShowsNothing() {
        Harness h(&m_talker);
        // An absent message returns without posting anything.
        waitForTask(h.service->onMessage(std::nullopt));
        QVERIFY(h.local->shown.isEmpty());
    }

    void refusedInitialisationStillShows() {
        Harness h(&m_talker);
        h.local->failInitialize = true;
        // Failing to initialise local notifications does not stop the message being shown. A
        // message with only a title is enough.
        waitForTask(h.service->onMessage(message(QStringLiteral("T"), {})));
        QCOMPARE(h.local->shown.size(), 1);
    }

    // The same message shown twice gets two distinct positive ids, so the second does not replace
    // the first.
    void eachMessageGetsItsOwnId() {
        Harness h(&m_talker);
        const auto m = message(QStringLiteral("Same"), QStringLiteral("Same"));
        waitForTask(h.service->onMessage(m));
        waitForTask(h.service->onMessage(m));
        QCOMPARE(h.local->shown.size(), 2);
        QVERIFY(h.local->shown.at(0).id != h.local->shown.at(1).id);
        QVERIFY(h.local->shown.at(0).id > 0);
    }

    // The show error is caught inside the message listener and logged, not raised, so delivery
    // still completes.
    void failedShowStaysInTheListener() {
        AppPlatformProfile::Override o(PlatformKind::android);
        Harness h(&m_talker);
        h.setup();
        h.local->failShow = true;
        h.messaging->deliver(message(QStringLiteral("T"), QStringLiteral("B")));
        settle();
        QVERIFY(h.local->shown.isEmpty());
        QVERIFY(m_talker.messages().contains(QStringLiteral("Local notification not shown: cannot show")));
    }

    // Destroying the service removes all its token, message and opened listeners. The later
    // refresh and delivery must then reach nothing, so the test only passes if they touch no
    // destroyed service.
    void listenersEndWithTheService() {
        Harness h(&m_talker);
        h.setup();
        QCOMPARE(h.messaging->tokenListeners(), 1);
        h.service.reset();
        QCOMPARE(h.messaging->tokenListeners(), 0);
        QCOMPARE(h.messaging->messageListeners(), 0);
        QCOMPARE(h.messaging->openedListeners(), 0);
        h.messaging->refreshToken(QStringLiteral("late"));
        h.messaging->deliver(message(QStringLiteral("late"), {}));
    }

    // ---- the whole path ----
    void tokenReachesTheServerThroughTheRepository() {
        // Runs the real repository and API against the loopback back-end, with the device id from
        // FixedDeviceInfo. The start-up token and one changed refresh make two requests, and
        // refreshing to the current "push-9" adds none.
        TestBackend backend;
        backend.on("POST", "/api/v1/push-token/set", TestBackend::empty());
        Client client(backend, m_talker);
        auto api = std::make_shared<NotificationsApi>(*client.dio);
        auto device = std::make_shared<FixedDeviceInfo>(QStringLiteral("install-1"));
        auto messaging = std::make_shared<FakeMessagingService>();
        messaging->token = QStringLiteral("push-9");
        NotificationService service(
            messaging, [&] { return std::make_shared<NotificationNetworkRepository>(api, device); },
            std::make_shared<FakeLocalNotifications>(), std::make_shared<FakePushPictures>(), {}, &m_talker);
        waitForTask(service.setup());
        QVERIFY(backend.waitForRequests(1));
        QCOMPARE(backend.last().body, QByteArray(R"({"push_token":"push-9","device_id":"install-1"})"));
        messaging->refreshToken(QStringLiteral("push-9"));
        messaging->refreshToken(QStringLiteral("push-10"));
        QVERIFY(backend.waitForRequests(2));
        // After the two expected requests, this wait gives any extra request time to arrive before
        // the count is checked.
        QTest::qWait(50);
        QCOMPARE(backend.count(), 2);
        QCOMPARE(backend.last().json().at("push_token").as_string(), "push-10");
    }

    void thisBuildHasNoPushPlatform() {
        // instance() returns the same shared object each time it is called.
        auto messaging = MessagingService::instance();
        QCOMPARE(MessagingService::instance(), messaging);
        // In this build both getToken and getInitialMessage return empty optionals. The enum texts
        // take the form "TypeName.value".
        QVERIFY(!waitForTask(messaging->getToken()));
        QVERIFY(!waitForTask(messaging->getInitialMessage()));
        QCOMPARE(authorizationStatusText(AuthorizationStatus::authorized), QStringLiteral("AuthorizationStatus.authorized"));
        QCOMPARE(androidNotificationPriorityText(AndroidNotificationPriority::defaultPriority),
                 QStringLiteral("AndroidNotificationPriority.defaultPriority"));
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestNotifications)
#include "tst_notifications.moc"
