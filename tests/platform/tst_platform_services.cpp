// Platform services: the platform profile and the platform kind with its store type, the device
// id per platform, the root check, the analytics stand-in, crash reporting and the location.

#include "foundation/environment/app_platform_profile.h"
#include "features/analytics/data/app_metrica_analytics_service_imp.h"
#include "features/device_info/data/app_platform_service_impl.h"
#include "features/device_info/data/device_info_service_use_case.h"
#include "features/jailbreak_detector/domain/jailbreak_detector.h"
#include "libs/app_crashlytics/app_crashlytics.h"
#include "libs/app_location/app_location_impl.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/answer_later.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/wait_for_task.h"

#include <QGeoPositionInfoSource>
#include <QSignalSpy>
#include <QTimer>
#include <QUuid>
#include <QtTest>

using namespace std::chrono_literals;

// Registering both enums as metatypes lets them be used as QTest data columns and read back with
// QFETCH.
Q_DECLARE_METATYPE(PlatformKind)
Q_DECLARE_METATYPE(AppPlatform)

namespace {
// -1: the checker throws; -2: no checker can be made.
class FakeHmsChecker : public HmsAvailabilityChecker {
public:
    // The counter behind `streams` belongs to the test and must outlive the checker; each
    // initStreams call increments it, so the test can count how often the service started the
    // checker's streams.
    explicit FakeHmsChecker(int answer, int* streams) : m_answer(answer), m_streams(streams) {}
    void initStreams() override { ++*m_streams; }
    // The answer comes only after answerLater, so the service always gets an asynchronous reply;
    // an answer of -1 throws instead of returning, and any other value is passed through
    // unchanged.
    QCoro::Task<int> isHmsAvailable() override {
        co_await test_support::answerLater();
        if (m_answer == -1) throw std::runtime_error("HMS channel failed");
        co_return m_answer;
    }
private:
    int m_answer;
    int* m_streams;
};

// Both ids are public fields that the test fills in; left untouched, they stay nullopt, so each
// query then answers with no id.
class FakeIdentity : public PlatformDeviceIdentity {
public:
    std::optional<QString> android;
    std::optional<QString> vendor;
    QCoro::Task<std::optional<QString>> androidId() override {
        co_await test_support::answerLater();
        co_return std::optional<QString>(android);
    }
    QCoro::Task<std::optional<QString>> identifierForVendor() override {
        co_await test_support::answerLater();
        co_return std::optional<QString>(vendor);
    }
};

// Each mode maps to one outcome of isCompromised: yes gives true, no gives false, nothing gives
// nullopt, and fails throws after the event-loop turn.
class FakeRootCheck : public RootCheck {
public:
    enum class Mode { yes, no, nothing, fails };
    explicit FakeRootCheck(Mode m) : mode(m) {}
    Mode mode;
    QCoro::Task<std::optional<bool>> isCompromised() override {
        co_await test_support::answerLater();
        if (mode == Mode::fails) throw std::runtime_error("plug-in failed");
        if (mode == Mode::nothing) co_return std::nullopt;
        co_return mode == Mode::yes;
    }
};

// A position source answering as the test says, after a turn of the event loop.
class FakePositionSource : public QGeoPositionInfoSource {
public:
    // position emits a fix at the given coordinate, stamped with the current UTC time; invalid
    // emits a default, invalid QGeoPositionInfo; error sets and signals UnknownSourceError; silent
    // emits nothing, so only the caller's own timeout can end its wait.
    enum class Mode { position, invalid, error, silent };
    FakePositionSource(Mode mode, QGeoCoordinate c = {}) : QGeoPositionInfoSource(nullptr), m_mode(mode), m_coord(c) {}
    // These overrides do nothing or return fixed values, so any answer reaches the caller through
    // requestUpdate.
    void setUpdateInterval(int) override {}
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return m_error; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int) override {
        // A zero-delay single shot sends the answer on a later event-loop turn, after the caller
        // has connected to the signals; with `this` as context, the callback is dropped if the
        // source is deleted first.
        QTimer::singleShot(0, this, [this] {
            switch (m_mode) {
            case Mode::position: emit positionUpdated(QGeoPositionInfo(m_coord, QDateTime::currentDateTimeUtc())); break;
            case Mode::invalid: emit positionUpdated(QGeoPositionInfo()); break;
            case Mode::error:
                // The error is stored before the signal is emitted, so a slot that calls error()
                // sees UnknownSourceError rather than NoError.
                m_error = UnknownSourceError;
                emit errorOccurred(m_error);
                break;
            case Mode::silent: break;
            }
        });
    }
private:
    Mode m_mode;
    QGeoCoordinate m_coord;
    Error m_error = NoError;
};

// The analytics test treats this key as well formed, and each bad-key row below differs from it in
// one way: empty, cut short, or ending in a non-hex character.
const QString kValidKey = QStringLiteral("1a2b3c4d-0000-4e5f-8a9b-abcdefabcdef");
} // namespace

// m_talker is the log handed to the platform service in platformKind.
class TestPlatformServices : public QObject {
    Q_OBJECT
    TalkerService m_talker;

private slots:
    // Echo is turned off so the tests log nothing to stderr.
    void initTestCase() { m_talker.setEchoToStderr(false); }
    // Resetting after every test function means no test starts with a profile kind left over from
    // the one before it.
    void cleanup() { AppPlatformProfile::reset(); }

    // On this build both the build kind and the current kind are other; Overrides nest and restore
    // the previous kind when they leave scope, so the kind goes from other to android, to ios,
    // back to android and finally back to other.
    void linuxRunsAsOther() {
        QCOMPARE(AppPlatformProfile::buildKind(), PlatformKind::other);
        QCOMPARE(AppPlatformProfile::current(), PlatformKind::other);
        {
            AppPlatformProfile::Override android(PlatformKind::android);
            QVERIFY(AppPlatformProfile::isAndroid());
            {
                AppPlatformProfile::Override ios(PlatformKind::ios);
                QVERIFY(AppPlatformProfile::isIos());
            }
            QVERIFY(AppPlatformProfile::isAndroid());
        }
        QVERIFY(AppPlatformProfile::isOther());
    }

    // Each row gives the profile kind, the checker's answer, and whether the harness variable is
    // set, followed by the platform, the store string and the number of stream starts that the
    // test expects.
    void platformKind_data() {
        QTest::addColumn<PlatformKind>("profile");
        QTest::addColumn<int>("hmsAnswer");      // -1 throws, -2 no checker
        QTest::addColumn<bool>("testHarness");
        QTest::addColumn<AppPlatform>("expected");
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("streamsStarted");

        // Without an Override the kind is other, which the service reports as aurora and never
        // asks a checker about.
        QTest::newRow("other (this platform)") << PlatformKind::other << 0 << false << AppPlatform::aurora << "aurora" << 0;
        QTest::newRow("ios") << PlatformKind::ios << 0 << false << AppPlatform::ios << "ios" << 0;
        // On Android, answers 0 and 2 give huawei, while 1 and 3 give android; in each of these
        // rows the checker starts its streams once.
        QTest::newRow("android, hms 0") << PlatformKind::android << 0 << false << AppPlatform::huawei << "huawei" << 1;
        QTest::newRow("android, hms 1") << PlatformKind::android << 1 << false << AppPlatform::android << "android" << 1;
        QTest::newRow("android, hms 2") << PlatformKind::android << 2 << false << AppPlatform::huawei << "huawei" << 1;
        QTest::newRow("android, hms 3") << PlatformKind::android << 3 << false << AppPlatform::android << "android" << 1;
        // A throwing checker still counts one stream start, but the service falls back to android.
        QTest::newRow("android, check fails") << PlatformKind::android << -1 << false << AppPlatform::android << "android" << 1;
        QTest::newRow("android, no checker") << PlatformKind::android << -2 << false << AppPlatform::android << "android" << 0;
        // Under the harness the service makes no checker at all, so no streams start and the
        // platform is android even though the answer is 0.
        QTest::newRow("android under test harness") << PlatformKind::android << 0 << true << AppPlatform::android << "android" << 0;
    }
    void platformKind() {
        QFETCH(PlatformKind, profile);
        QFETCH(int, hmsAnswer);
        QFETCH(bool, testHarness);
        QFETCH(AppPlatform, expected);
        QFETCH(QString, store);
        QFETCH(int, streamsStarted);
        AppPlatformProfile::Override o(profile);
        int streams = 0;
        int made = 0;
        AppPlatformServiceImpl::CheckerFactory factory;
        // For -2 the factory stays empty, and the service then reports android without making a
        // checker.
        if (hmsAnswer != -2)
            factory = [&] {
                ++made;
                return std::make_unique<FakeHmsChecker>(hmsAnswer, &streams);
            };
        // The probe answers true only for the name testHarnessVariable, and only in the harness
        // row, so this row depends on the service looking up exactly that variable.
        auto probe = [testHarness](const QString& name) {
            return testHarness && name == QLatin1String(AppPlatformServiceImpl::testHarnessVariable);
        };
        // waitForTask runs the init coroutine until it finishes and hands back the service it
        // created.
        auto service = waitForTask(AppPlatformServiceImpl::init(factory, probe, &m_talker));
        QCOMPARE(service->appPlatform(), expected);
        QCOMPARE(storeType(service->appPlatform()), store);
        QCOMPARE(streams, streamsStarted);
        // The checker exists only on Android, and not under the test harness.
        QCOMPARE(made, (profile == PlatformKind::android && !testHarness && hmsAnswer != -2) ? 1 : 0);
    }

    // Before init has set a platform, appPlatform throws std::logic_error instead of returning a
    // default.
    void platformKindIsAnErrorBeforeSetup() {
        AppPlatformServiceImpl service;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, service.appPlatform());
    }

    void storeTypes() {
        QCOMPARE(storeType(AppPlatform::ios), QStringLiteral("ios"));
        QCOMPARE(storeType(AppPlatform::android), QStringLiteral("android"));
        QCOMPARE(storeType(AppPlatform::huawei), QStringLiteral("huawei"));
        QCOMPARE(storeType(AppPlatform::aurora), QStringLiteral("aurora"));
    }

    // ---- device id ----
    void otherPlatformMakesOneRandomIdPerInstall() {
        // On the other kind no id exists before setup; setup then makes a UUID, saves it under
        // installIdKey, and returns that same value from deviceId.
        InMemorySecureStorage storage;
        DeviceInfoServiceUseCase first(storage);
        QVERIFY(!first.deviceId());
        waitForTask(first.setup());
        const QString id = first.deviceId().value_or(QString());
        QVERIFY(!QUuid::fromString(id).isNull());
        // The id is a UUID, not the platform name.
        QVERIFY(id != QLatin1String("aurora"));
        QCOMPARE(storage.value(QString::fromLatin1(DeviceInfoServiceUseCase::installIdKey)), std::optional<QString>(id));

        // The next start reads the same id back.
        DeviceInfoServiceUseCase second(storage);
        waitForTask(second.setup());
        QCOMPARE(second.deviceId(), std::optional<QString>(id));
        // One write in total shows that the second setup only read the stored id and never saved a
        // new one.
        QCOMPARE(storage.counts().writes, 1);

        // Another installation (an empty store) gets another id.
        InMemorySecureStorage otherInstall;
        DeviceInfoServiceUseCase other(otherInstall);
        waitForTask(other.setup());
        // Two empty stores get different random ids.
        QVERIFY(other.deviceId() != first.deviceId());
    }

    void blankStoredIdIsReplaced() {
        InMemorySecureStorage storage;
        // A stored id made only of spaces counts as missing, so setup replaces it with a fresh
        // UUID.
        storage.set(QString::fromLatin1(DeviceInfoServiceUseCase::installIdKey), QStringLiteral("  "));
        DeviceInfoServiceUseCase service(storage);
        waitForTask(service.setup());
        QVERIFY(!QUuid::fromString(service.deviceId().value_or(QString())).isNull());
    }

    // Both rows expect the same result, so it makes no difference whether reading or writing the
    // id fails.
    void unsavedIdIsNotUsed_data() {
        QTest::addColumn<bool>("failReads");
        QTest::newRow("write fails") << false;
        QTest::newRow("read fails") << true;
    }
    void unsavedIdIsNotUsed() {
        QFETCH(bool, failReads);
        InMemorySecureStorage storage;
        if (failReads) storage.setFailReads(true);
        else storage.setFailWrites(true);
        DeviceInfoServiceUseCase service(storage);
        // When the storage fails, setup throws std::runtime_error and no id is set, so an id that
        // could not be saved or read back is never handed out.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, waitForTask(service.setup()));
        QVERIFY(!service.deviceId());
    }

    // On Android the id comes from androidId, and on iOS from identifierForVendor; the other value
    // is ignored.
    void androidAndIosUseThePlatformIds_data() {
        QTest::addColumn<PlatformKind>("profile");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("android") << PlatformKind::android << std::optional<QString>(QStringLiteral("android-id"));
        QTest::newRow("ios") << PlatformKind::ios << std::optional<QString>(QStringLiteral("vendor-id"));
    }
    void androidAndIosUseThePlatformIds() {
        QFETCH(PlatformKind, profile);
        QFETCH(std::optional<QString>, expected);
        AppPlatformProfile::Override o(profile);
        InMemorySecureStorage storage;
        auto identity = std::make_shared<FakeIdentity>();
        identity->android = QStringLiteral("android-id");
        identity->vendor = QStringLiteral("vendor-id");
        DeviceInfoServiceUseCase service(storage, identity);
        waitForTask(service.setup());
        QCOMPARE(service.deviceId(), expected);
        // Platform ids are never written to secure storage.
        QCOMPARE(storage.counts().writes, 0);
    }

    void androidWithoutAnIdStaysEmpty() {
        AppPlatformProfile::Override o(PlatformKind::android);
        InMemorySecureStorage storage;
        // A default FakeIdentity has no ids, so on Android deviceId stays empty and setup makes no
        // random id in its place.
        DeviceInfoServiceUseCase service(storage, std::make_shared<FakeIdentity>());
        waitForTask(service.setup());
        QVERIFY(!service.deviceId());
    }

    // ---- root check ----
    void rootedFlag_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<std::optional<bool>>("flag");
        QTest::addColumn<bool>("warn");
        QTest::newRow("rooted") << int(FakeRootCheck::Mode::yes) << std::optional<bool>(true) << true;
        QTest::newRow("clean") << int(FakeRootCheck::Mode::no) << std::optional<bool>(false) << false;
        // A check that gives no answer is treated as rooted, both for the flag and for the
        // warning.
        QTest::newRow("no answer counts as rooted") << int(FakeRootCheck::Mode::nothing) << std::optional<bool>(true) << true;
        // A check that throws leaves the flag as nullopt and the warning off, and init still
        // completes without throwing.
        QTest::newRow("failed check stays unknown") << int(FakeRootCheck::Mode::fails) << std::optional<bool>() << false;
    }
    void rootedFlag() {
        QFETCH(int, mode);
        QFETCH(std::optional<bool>, flag);
        QFETCH(bool, warn);
        JailbreakDetector detector(std::make_shared<FakeRootCheck>(FakeRootCheck::Mode(mode)));
        // Before init the flag is nullopt.
        QVERIFY(!detector.rooted());
        waitForTask(detector.init()); // never throws
        QCOMPARE(detector.rooted(), flag);
        QCOMPARE(detector.isRooted(), warn);
        // The value read through Qt's property system must match isRooted, so `isRooted` must
        // exist as a Qt property on the detector.
        QCOMPARE(detector.property("isRooted").toBool(), warn);
    }

    void thisPlatformHasNoRootCheck() {
        // UnavailableRootCheck leaves the flag unknown and the warning off after init.
        JailbreakDetector detector(std::make_shared<UnavailableRootCheck>());
        waitForTask(detector.init());
        QVERIFY(!detector.rooted());
        QVERIFY(!detector.isRooted());
    }

    // ---- analytics ----
    void analyticsSendsAfterActivation() {
        // A separate talker lets this test check exactly the messages that this analytics instance
        // logs.
        TalkerService talker;
        talker.setEchoToStderr(false);
        AppMetricaAnalyticsServiceImp analytics(talker, kValidKey);
        analytics.sendEvent(QStringLiteral("before"));
        waitForTask(analytics.init());
        QVERIFY(analytics.isActivated());
        analytics.sendEvent(QStringLiteral("Пользователь вошел в приложение"));
        QCOMPARE(analytics.sentEvents(), QStringList{QStringLiteral("Пользователь вошел в приложение")});
        // Each event sent after activation is also logged to the talker with the prefix "Analytics
        // event: ".
        QVERIFY(talker.messages().contains(QStringLiteral("Analytics event: Пользователь вошел в приложение")));
    }

    void analyticsWithABadKeyStaysSilent_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << QString();
        QTest::newRow("short") << QStringLiteral("1a2b3c4d");
        QTest::newRow("not hex") << QStringLiteral("1a2b3c4d-0000-4e5f-8a9b-abcdefabcdeZ");
    }
    void analyticsWithABadKeyStaysSilent() {
        QFETCH(QString, key);
        TalkerService talker;
        talker.setEchoToStderr(false);
        AppMetricaAnalyticsServiceImp analytics(talker, key);
        // With a bad key, init still finishes normally, but the service never activates: events
        // are dropped and nothing reaches the talker.
        waitForTask(analytics.init()); // completes normally
        QVERIFY(!analytics.isActivated());
        analytics.sendEvent(QStringLiteral("event"));
        QVERIFY(analytics.sentEvents().isEmpty());
        QCOMPARE(talker.count(), 0);
    }

    void crashReportingDoesNothing() {
        // Both calls only have to complete without throwing; no effect is checked.
        AppCrashlyticsImpl crashlytics;
        waitForTask(crashlytics.start());
        waitForTask(crashlytics.report());
    }

    // ---- location ----
    void location_data() {
        // Mode -1 makes the factory return nullptr instead of a source.
        QTest::addColumn<int>("mode");       // -1: the platform has no source
        QTest::addColumn<std::optional<AppLatLng>>("expected");
        // Only a valid fix gives a coordinate, the same one handed to the fake source; every other
        // row expects nullopt.
        QTest::newRow("position") << int(FakePositionSource::Mode::position)
                                  << std::optional<AppLatLng>(AppLatLng{55.7558, 37.6173});
        QTest::newRow("invalid fix") << int(FakePositionSource::Mode::invalid) << std::optional<AppLatLng>();
        QTest::newRow("source error") << int(FakePositionSource::Mode::error) << std::optional<AppLatLng>();
        QTest::newRow("no answer") << int(FakePositionSource::Mode::silent) << std::optional<AppLatLng>();
        QTest::newRow("no source") << -1 << std::optional<AppLatLng>();
    }
    void location() {
        QFETCH(int, mode);
        QFETCH(std::optional<AppLatLng>, expected);
        // The factory makes a new source for each call, and the 50 ms argument bounds how long the
        // silent row waits.
        auto service = std::make_unique<AppLocationImpl>(
            [mode]() -> QGeoPositionInfoSource* {
                if (mode < 0) return nullptr;
                return new FakePositionSource(FakePositionSource::Mode(mode), QGeoCoordinate(55.7558, 37.6173));
            },
            50ms);
        // The task is started before the service is destroyed, so it must still finish, with the
        // expected result, after its service is gone.
        auto task = service->getCurrentLocation();
        service.reset(); // callers drop the service while it waits
        const auto position = waitForTask(std::move(task));
        QCOMPARE(position, expected);
        // Never a made-up (0, 0).
        QVERIFY(position != std::optional<AppLatLng>(AppLatLng{0, 0}));
    }

    void locationPermissionQueriesAnswerYes() {
        // Even with no position source, both permission queries answer true.
        AppLocationImpl service([]() -> QGeoPositionInfoSource* { return nullptr; });
        QVERIFY(waitForTask(service.isPermissionGranted()));
        QVERIFY(waitForTask(service.requestPermission()));
    }
};

// The GUI-less main runs a QCoreApplication event loop, which is enough to drive the timers,
// signals and coroutines these tests use.
QTEST_GUILESS_MAIN(TestPlatformServices)
#include "tst_platform_services.moc"
