// The D-Bus adapters against fake services on a private bus: the Aurora device record from
// "ru.omp.deviceinfo" and desktop notifications through org.freedesktop.Notifications.

#include "features/notification/data/desktop_local_notifications.h"
#include "libs/aurora_device_info/aurora_device_info_adapter.h"
#include "tests/support/private_dbus.h"
#include "tests/support/wait_for_task.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QtTest>

namespace {
// Builds the three-key storage map served by the fake Storages object. bytesTotal is a qulonglong
// so it travels as an unsigned 64-bit D-Bus value.
QVariantMap storage(const QString& path, qulonglong total, bool mounted) {
    return {{QStringLiteral("mountPath"), path}, {QStringLiteral("bytesTotal"), total},
            {QStringLiteral("mounted"), mounted}};
}
} // namespace

// Exported with ExportAllSlots, so each public slot becomes a method of the interface named in
// Q_CLASSINFO. QDBusContext gives a slot access to the incoming message and its connection. camera
// chooses how getFrontalCameraResolution replies.
class FakeFeatures : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "ru.omp.deviceinfo.Features")
public:
    enum class CameraCall { ok, wrongSignature, error };
    CameraCall camera = CameraCall::ok;
public slots:
    bool hasGNSS() { return true; }
    bool hasNFC() { return false; }
    bool hasBluetooth() { return true; }
    bool hasWlan() { return true; }
    uint getMaxCpuClockSpeed() { return 1800; }
    uint getNumberCpuCores() { return 8; }
    uint getBatteryChargePercentage() { return 77; }
    double getMainCameraResolution() { return 12.5; }
    // wrongSignature: setDelayedReply(true) stops QtDBus from sending the double return value, and
    // a reply carrying a string is sent by hand instead, so the caller gets a signature that does
    // not match "d". error: sendErrorReply makes the call fail, and the returned 5.0 is then not
    // sent.
    double getFrontalCameraResolution() {
        if (camera == CameraCall::wrongSignature) {
            setDelayedReply(true);
            connection().send(message().createReply(QStringLiteral("oops"))); // "s" instead of "d"
        } else if (camera == CameraCall::error) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("camera busy"));
        }
        return 5.0;
    }
    // 4294967296 is 2^32, one past the largest 32-bit unsigned value, so this checks that RAM
    // sizes keep all 64 bits on the way through.
    qulonglong getRamTotalSize() { return 4294967296ull; }
    qulonglong getRamFreeSize() { return 1073741824ull; }
    QString getScreenResolution() { return QStringLiteral("720x1440"); }
    QString getOsVersion() { return QStringLiteral("Aurora OS 4.0.2"); }
    QString getDeviceModel() { return QStringLiteral("R570E"); }
};

class FakeStorages : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "ru.omp.deviceinfo.Storages")
public slots:
    // The nested "details" map makes the adapter convert a dictionary inside a dictionary, which
    // readsTheDeviceRecord checks comes out as a QVariantMap.
    QVariantMap getInternalStorageInfo() {
        QVariantMap m = storage(QStringLiteral("/"), 64000000000ull, true);
        // A nested dictionary arrives as a D-Bus argument and must come out as a plain map.
        m.insert(QStringLiteral("details"), QVariantMap{{QStringLiteral("fs"), QStringLiteral("ext4")}});
        return m;
    }
    QVariantMap getExternalStorageInfo() { return storage(QStringLiteral("/media/sdcard"), 32000000000ull, false); }
};

class FakeSim : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "ru.omp.deviceinfo.SIM")
public slots:
    // A list of dictionaries travels as "aa{sv}". Marshalling it depends on the
    // qDBusRegisterMetaType call in initTestCase.
    QList<QVariantMap> getSimCardsInfo() {
        return {{{QStringLiteral("operatorName"), QStringLiteral("Operator A")}, {QStringLiteral("slot"), 1}},
                {{QStringLiteral("operatorName"), QStringLiteral("Operator B")}, {QStringLiteral("slot"), 2}}};
    }
};

// Records the arguments of each Notify call in order. It returns the call count plus 100, so the
// first two notifications get ids 101 and 102, which the client's shownIds must report.
class FakeNotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString appName;
        uint replacesId;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };
    QList<Call> calls;
public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout) {
        // The call is appended before the id is computed, so the first call gives 1 + 100 = 101.
        calls.append({appName, replacesId, icon, summary, body, actions, hints, timeout});
        return uint(calls.size() + 100);
    }
};

class TestDbusAdapters : public QObject {
    Q_OBJECT
    std::unique_ptr<PrivateDbus> m_bus;

    // Registers the three objects at their fixed paths and only then claims the bus name. The &&
    // chain stops at the first failure, so the name is never owned without all objects in place.
    bool registerDeviceInfo(QDBusConnection& c, QObject* features, QObject* storages, QObject* sims) {
        const auto opts = QDBusConnection::ExportAllSlots;
        return c.registerObject(QStringLiteral("/ru/omp/deviceinfo/Features"), features, opts)
               && c.registerObject(QStringLiteral("/ru/omp/deviceinfo/Storages"), storages, opts)
               && c.registerObject(QStringLiteral("/ru/omp/deviceinfo/SIM"), sims, opts)
               && c.registerService(QStringLiteral("ru.omp.deviceinfo"));
    }

private slots:
    void initTestCase() {
        // Without this registration QtDBus cannot marshal FakeSim's QList<QVariantMap> return
        // value.
        qDBusRegisterMetaType<QList<QVariantMap>>();
        m_bus = std::make_unique<PrivateDbus>();
        // The failure text is printed when the private bus did not start, and every test depends
        // on it.
        QVERIFY2(m_bus->isRunning(), qPrintable(m_bus->failure()));
    }
    // The bus is released here, before the application is torn down.
    void cleanupTestCase() { m_bus.reset(); }

    void readsTheDeviceRecord() {
        // QDBusConnection reuses connections by name, so each test and row connects under its own
        // name to get a separate connection.
        QDBusConnection service = m_bus->connect(QStringLiteral("deviceinfo-ok"));
        QVERIFY(service.isConnected());
        FakeFeatures features;
        FakeStorages storages;
        FakeSim sims;
        QVERIFY(registerDeviceInfo(service, &features, &storages, &sims));

        // The adapter gets only the bus address and opens its own connection, so its calls reach
        // the fakes over the bus rather than inside one connection.
        AuroraDeviceInfoAdapter adapter(m_bus->address());
        const AuroraDeviceInfo info = waitForTask(adapter.deviceInfo());
        // Releasing the name lets later tests register "ru.omp.deviceinfo" on their own
        // connections.
        service.unregisterService(QStringLiteral("ru.omp.deviceinfo"));

        QCOMPARE(info.prettyName, QStringLiteral("Aurora OS 4.0.2"));
        // name() and version() are derived from prettyName: "Aurora OS 4.0.2" gives "Aurora" and
        // "4.0.2", the first and last words. The data rows add that a single word serves as both
        // and empty text gives empty strings.
        QCOMPARE(info.name(), QStringLiteral("Aurora"));
        QCOMPARE(info.version(), QStringLiteral("4.0.2"));
        QVERIFY(info.hasGNSS && !info.hasNFC && info.hasBluetooth && info.hasWlan);
        QCOMPARE(info.maxCpuClockSpeed, 1800u);
        QCOMPARE(info.numberCpuCores, 8u);
        QCOMPARE(info.batteryChargePercentage, 77u);
        QCOMPARE(info.mainCameraResolution, 12.5);
        QCOMPARE(info.frontalCameraResolution, 5.0);
        QCOMPARE(info.ramTotalSize, 4294967296ull);
        QCOMPARE(info.ramFreeSize, 1073741824ull);
        QCOMPARE(info.screenResolution, QStringLiteral("720x1440"));
        QCOMPARE(info.deviceModel, QStringLiteral("R570E"));
        QCOMPARE(info.externalStorage.value(QStringLiteral("mountPath")).toString(), QStringLiteral("/media/sdcard"));
        QCOMPARE(info.externalStorage.value(QStringLiteral("mounted")).toBool(), false);
        QCOMPARE(info.internalStorage.value(QStringLiteral("bytesTotal")).toULongLong(), 64000000000ull);
        const QVariant details = info.internalStorage.value(QStringLiteral("details"));
        // The nested dictionary must arrive as a plain QVariantMap, not as an undecoded
        // QDBusArgument.
        QCOMPARE(details.metaType(), QMetaType::fromType<QVariantMap>());
        QCOMPARE(details.toMap().value(QStringLiteral("fs")).toString(), QStringLiteral("ext4"));
        QCOMPARE(info.simCards.size(), 2);
        QCOMPARE(info.simCards.at(1).value(QStringLiteral("operatorName")).toString(), QStringLiteral("Operator B"));
        QCOMPARE(info.simCards.at(0).value(QStringLiteral("slot")).toInt(), 1);

        // The record's keys in their fixed order.
        QStringList keys;
        // data() yields ordered (key, value) pairs, 21 in all. "id" comes first with the fixed
        // value "aurora", and osVersion at index 16 repeats prettyName.
        for (const auto& [k, v] : info.data()) keys << k;
        const QStringList expected{"id", "name", "version", "prettyName", "hasGNSS", "hasNFC", "hasBluetooth",
                                   "hasWlan", "maxCpuClockSpeed", "numberCpuCores", "batteryChargePercentage",
                                   "mainCameraResolution", "frontalCameraResolution", "ramTotalSize", "ramFreeSize",
                                   "screenResolution", "osVersion", "deviceModel", "externalStorage",
                                   "internalStorage", "simCards"};
        QCOMPARE(keys, expected);
        QCOMPARE(info.data().first().second.toString(), QStringLiteral("aurora"));
        QCOMPARE(info.data().at(16).second.toString(), info.prettyName);
    }

    void nameAndVersionFromTheOsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::newRow("three words") << "Aurora OS 5.1" << "Aurora" << "5.1";
        QTest::newRow("one word") << "Aurora" << "Aurora" << "Aurora";
        QTest::newRow("empty") << "" << "" << "";
    }
    void nameAndVersionFromTheOsText() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, version);
        AuroraDeviceInfo info;
        info.prettyName = text;
        QCOMPARE(info.name(), name);
        QCOMPARE(info.version(), version);
    }

    void aFailingCallFailsTheRead_data() {
        QTest::addColumn<QString>("broken");
        // Each row breaks one thing: no service owns the name, a reply has the wrong signature, a
        // reply is an error, or the SIM object is absent. Any one of these must make the whole
        // read throw AuroraDeviceInfoError instead of giving a partial record.
        QTest::newRow("no service") << "service";
        QTest::newRow("wrong reply signature") << "signature";
        QTest::newRow("error reply") << "error";
        QTest::newRow("object missing") << "sim";
    }
    void aFailingCallFailsTheRead() {
        QFETCH(QString, broken);
        QDBusConnection service = m_bus->connect(QStringLiteral("deviceinfo-") + broken);
        FakeFeatures features;
        FakeStorages storages;
        FakeSim sims;
        // Only the frontal-camera call is broken in the signature and error rows. Every other call
        // still answers normally, so a single bad reply is enough to fail the read.
        if (broken == QLatin1String("signature")) features.camera = FakeFeatures::CameraCall::wrongSignature;
        if (broken == QLatin1String("error")) features.camera = FakeFeatures::CameraCall::error;
        if (broken != QLatin1String("service")) {
            const auto opts = QDBusConnection::ExportAllSlots;
            QVERIFY(service.registerObject(QStringLiteral("/ru/omp/deviceinfo/Features"), &features, opts));
            QVERIFY(service.registerObject(QStringLiteral("/ru/omp/deviceinfo/Storages"), &storages, opts));
            // In the "sim" row the name is owned, but calls to /ru/omp/deviceinfo/SIM find no
            // object and fail.
            if (broken != QLatin1String("sim"))
                QVERIFY(service.registerObject(QStringLiteral("/ru/omp/deviceinfo/SIM"), &sims, opts));
            QVERIFY(service.registerService(QStringLiteral("ru.omp.deviceinfo")));
        }
        AuroraDeviceInfoAdapter adapter(m_bus->address());
        QVERIFY_THROWS_EXCEPTION(AuroraDeviceInfoError, waitForTask(adapter.deviceInfo()));
        // In the "service" row nothing was registered, so this release has nothing to undo.
        service.unregisterService(QStringLiteral("ru.omp.deviceinfo"));
    }

    void noBusFailsTheRead() {
        // An address with no bus behind it must also end in AuroraDeviceInfoError, the same type
        // as a failed call.
        AuroraDeviceInfoAdapter adapter(QStringLiteral("unix:path=/nonexistent/bus"));
        QVERIFY_THROWS_EXCEPTION(AuroraDeviceInfoError, waitForTask(adapter.deviceInfo()));
    }

    void plainValues() {
        // Each QDBusVariant layer is unwrapped: 42 comes out as an int, and the doubly wrapped "x"
        // as a plain string. A value that isn't a QDBusVariant is returned as it is.
        QCOMPARE(plainDbusValue(QVariant::fromValue(QDBusVariant(42))).toInt(), 42);
        QCOMPARE(plainDbusValue(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QStringLiteral("x"))))))
                     .toString(),
                 QStringLiteral("x"));
        QCOMPARE(plainDbusValue(QStringLiteral("s")).toString(), QStringLiteral("s"));
    }

    // ---- desktop notifications ----
    void notificationsGoToTheDesktopService() {
        // The server and client use separate named connections, so Notify goes over the bus to the
        // fake.
        QDBusConnection server = m_bus->connect(QStringLiteral("notifications-server"));
        FakeNotificationServer fake;
        QVERIFY(server.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                      QDBusConnection::ExportAllSlots));
        QVERIFY(server.registerService(QStringLiteral("org.freedesktop.Notifications")));

        DesktopLocalNotifications notifications(m_bus->connect(QStringLiteral("notifications-client")));
        // The icon sent is the string given here, "marlevo". The appName the server sees,
        // "Marlevo", does not come from this argument.
        waitForTask(notifications.initialize(QStringLiteral("marlevo")));
        waitForTask(notifications.createChannel(NotificationChannel::app()));

        LocalNotificationRequest plain;
        plain.title = QStringLiteral("Полис готов");
        plain.body = QStringLiteral("Откройте приложение");
        waitForTask(notifications.show(plain));

        LocalNotificationRequest withPicture;
        withPicture.bigPicturePath = QStringLiteral("/tmp/push_picture_1.png");
        // Both the big picture and the large icon point at the same local file.
        withPicture.largeIconPath = *withPicture.bigPicturePath;
        waitForTask(notifications.show(withPicture));

        QCOMPARE(fake.calls.size(), 2);
        const auto& first = fake.calls.at(0);
        QCOMPARE(first.appName, QStringLiteral("Marlevo"));
        QCOMPARE(first.replacesId, 0u); // always a new notification
        QCOMPARE(first.icon, QStringLiteral("marlevo"));
        QCOMPARE(first.summary, QStringLiteral("Полис готов"));
        QCOMPARE(first.body, QStringLiteral("Откройте приложение"));
        // The plain notification has no picture, so no image-path hint is sent at all.
        QVERIFY(!first.hints.contains(QStringLiteral("image-path")));
        const auto& second = fake.calls.at(1);
        QCOMPARE(second.summary, QString()); // a data-only message: no title, no body
        QCOMPARE(second.hints.value(QStringLiteral("image-path")).toString(),
                 QStringLiteral("file:///tmp/push_picture_1.png"));
        // The ids kept are the ones the server returned, in call order: 101 and 102 from the
        // fake's count plus 100.
        QCOMPARE(notifications.shownIds(), (QList<uint>{101, 102}));
        server.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    }

    void noNotificationServiceFailsTheShow() {
        // No notification service owns its name on the bus at this point, so the call must fail.
        // show must report that as std::runtime_error.
        DesktopLocalNotifications notifications(m_bus->connect(QStringLiteral("notifications-alone")));
        LocalNotificationRequest r;
        r.title = QStringLiteral("t");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, waitForTask(notifications.show(r)));
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestDbusAdapters)
#include "tst_dbus_adapters.moc"
