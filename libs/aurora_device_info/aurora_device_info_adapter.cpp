/*
 * Reads the device record from the information service, one asynchronous D-Bus method call per
 * field, over a private connection that is opened for this read and closed when it ends. Calls are
 * awaited one after another; the first error or mismatched reply throws AuroraDeviceInfoError and
 * abandons the partly filled record. Values arriving as D-Bus wrappers (variants, nested
 * arguments, object paths, signatures) are turned into plain QVariant maps, lists and strings.
 * This is done by plainDbusValue and demarshall, which call each other recursively.
 */
#include "libs/aurora_device_info/aurora_device_info_adapter.h"

#include <QAtomicInt>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QCoroDBusPendingReply>

namespace {
// Per call. The read makes 17 calls in series, so a service that never answers can hold it for up
// to 170 seconds.
constexpr int kCallTimeoutMs = 10000;

// Walks the argument according to its current type and returns plain containers, recursing through
// plainDbusValue for every element.
QVariant demarshall(const QDBusArgument& arg) {
    switch (arg.currentType()) {
    case QDBusArgument::MapType: {
        QVariantMap map;
        arg.beginMap();
        while (!arg.atEnd()) {
            arg.beginMapEntry();
            const QVariant key = plainDbusValue(arg.asVariant());
            const QVariant value = plainDbusValue(arg.asVariant());
            arg.endMapEntry();
            // Keys are turned into strings; if two keys give the same string, the later entry
            // overwrites the earlier one.
            map.insert(key.toString(), value);
        }
        arg.endMap();
        return map;
    }
    case QDBusArgument::ArrayType: {
        QVariantList list;
        arg.beginArray();
        while (!arg.atEnd()) list.append(plainDbusValue(arg.asVariant()));
        arg.endArray();
        return list;
    }
    // A structure becomes a list of its fields in order, the same shape an array gets.
    case QDBusArgument::StructureType: {
        QVariantList fields;
        arg.beginStructure();
        while (!arg.atEnd()) fields.append(plainDbusValue(arg.asVariant()));
        arg.endStructure();
        return fields;
    }
    default:
        return plainDbusValue(arg.asVariant());
    }
}

// Only the values are converted; keys are already strings.
QVariantMap plainMap(const QVariantMap& map) {
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) out.insert(it.key(), plainDbusValue(it.value()));
    return out;
}

// Its own connection per read, closed again whatever happens.
class BusClient {
public:
    explicit BusClient(const QString& address) {
        // connectToBus returns the existing connection when a name is reused, and the destructor
        // disconnects by name. A counter therefore gives every client its own name
        // ("marlevo_deviceinfo_0", "marlevo_deviceinfo_1", ...), so one read never closes
        // another's connection.
        static QAtomicInt counter;
        m_name = QStringLiteral("marlevo_deviceinfo_%1").arg(counter.fetchAndAddRelaxed(1));
        // An empty address means the session bus; anything else is a bus address, used by tests.
        m_bus = address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name)
                                  : QDBusConnection::connectToBus(address, m_name);
    }
    // Runs when the coroutine frame is destroyed, so the connection also closes when a call
    // throws.
    ~BusClient() { QDBusConnection::disconnectFromBus(m_name); }
    BusClient(const BusClient&) = delete;
    BusClient& operator=(const BusClient&) = delete;
    QDBusConnection& bus() { return m_bus; }

private:
    QString m_name;
    // QDBusConnection has no default constructor; this placeholder is replaced in the constructor.
    QDBusConnection m_bus{QString()};
};

template <class T>
QCoro::Task<T> call(QDBusConnection bus, QString path, QString interface, QString method) {
    const QDBusMessage message = QDBusMessage::createMethodCall(
        QString::fromLatin1(AuroraDeviceInfoAdapter::serviceName), path, interface, method);
    QDBusPendingReply<T> reply = bus.asyncCall(message, kCallTimeoutMs);
    co_await reply;
    // A reply of another signature is an error too.
    if (reply.isError())
        throw AuroraDeviceInfoError((method + QStringLiteral(": ") + reply.error().message()).toStdString());
    // value() converts the reply to T; a reply of another signature was already reported as an
    // error above.
    co_return reply.value();
}
} // namespace

// Unwraps repeatedly: an integer inside a variant inside a variant comes out as the integer; types
// it does not know are returned unchanged.
QVariant plainDbusValue(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) return plainDbusValue(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) return demarshall(value.value<QDBusArgument>());
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
    if (value.metaType() == QMetaType::fromType<QDBusSignature>()) return value.value<QDBusSignature>().signature();
    return value;
}

QCoro::Task<AuroraDeviceInfo> AuroraDeviceInfoAdapter::deviceInfo() {
    // Registered once, before the first read, so the SIM call's reply can be decoded as
    // QList<QVariantMap>.
    static const bool registered = [] {
        qDBusRegisterMetaType<QList<QVariantMap>>();
        return true;
    }();
    (void)registered;

    // The client lives in the coroutine frame for the whole read, so every call below uses the
    // same open connection.
    BusClient client(m_busAddress);
    if (!client.bus().isConnected())
        throw AuroraDeviceInfoError("no connection to the session bus: " + client.bus().lastError().message().toStdString());
    const QDBusConnection bus = client.bus();
    const QString fp = QString::fromLatin1(featuresPath);
    const QString fi = QString::fromLatin1(featuresInterface);

    AuroraDeviceInfo info;
    // Each call is created and awaited before the next one starts, so the calls run strictly in
    // order and the first failure stops the read.
    auto gnss = call<bool>(bus, fp, fi, QStringLiteral("hasGNSS"));
    info.hasGNSS = co_await gnss;
    auto nfc = call<bool>(bus, fp, fi, QStringLiteral("hasNFC"));
    info.hasNFC = co_await nfc;
    auto bluetooth = call<bool>(bus, fp, fi, QStringLiteral("hasBluetooth"));
    info.hasBluetooth = co_await bluetooth;
    auto wlan = call<bool>(bus, fp, fi, QStringLiteral("hasWlan"));
    info.hasWlan = co_await wlan;
    auto clock = call<uint>(bus, fp, fi, QStringLiteral("getMaxCpuClockSpeed"));
    info.maxCpuClockSpeed = co_await clock;
    auto cores = call<uint>(bus, fp, fi, QStringLiteral("getNumberCpuCores"));
    info.numberCpuCores = co_await cores;
    auto battery = call<uint>(bus, fp, fi, QStringLiteral("getBatteryChargePercentage"));
    info.batteryChargePercentage = co_await battery;
    auto mainCamera = call<double>(bus, fp, fi, QStringLiteral("getMainCameraResolution"));
    info.mainCameraResolution = co_await mainCamera;
    auto frontalCamera = call<double>(bus, fp, fi, QStringLiteral("getFrontalCameraResolution"));
    info.frontalCameraResolution = co_await frontalCamera;
    auto ramTotal = call<qulonglong>(bus, fp, fi, QStringLiteral("getRamTotalSize"));
    info.ramTotalSize = co_await ramTotal;
    auto ramFree = call<qulonglong>(bus, fp, fi, QStringLiteral("getRamFreeSize"));
    info.ramFreeSize = co_await ramFree;
    auto screen = call<QString>(bus, fp, fi, QStringLiteral("getScreenResolution"));
    info.screenResolution = co_await screen;
    auto os = call<QString>(bus, fp, fi, QStringLiteral("getOsVersion"));
    // The OS version text becomes prettyName, from which AuroraDeviceInfo derives name and
    // version.
    info.prettyName = co_await os;
    auto model = call<QString>(bus, fp, fi, QStringLiteral("getDeviceModel"));
    info.deviceModel = co_await model;

    const QString sp = QString::fromLatin1(storagesPath);
    const QString si = QString::fromLatin1(storagesInterface);
    auto internal = call<QVariantMap>(bus, sp, si, QStringLiteral("getInternalStorageInfo"));
    // Storage maps may hold D-Bus variants; plainMap turns each value into a plain one.
    info.internalStorage = plainMap(co_await internal);
    auto external = call<QVariantMap>(bus, sp, si, QStringLiteral("getExternalStorageInfo"));
    info.externalStorage = plainMap(co_await external);

    auto sims = call<QList<QVariantMap>>(bus, QString::fromLatin1(simPath), QString::fromLatin1(simInterface),
                                         QStringLiteral("getSimCardsInfo"));
    const QList<QVariantMap> simList = co_await sims;
    // Each SIM card's map is converted the same way; an empty reply leaves simCards empty.
    for (const QVariantMap& sim : simList) info.simCards.append(plainMap(sim));
    co_return info;
}
