/*
 * Derives name and version from the operating-system text by splitting it into words, and flattens
 * the record into key/value pairs in the fixed order the header lists, for callers that need that
 * order.
 */
#include "libs/aurora_device_info/aurora_device_info.h"

#include <QRegularExpression>

namespace {
QStringList words(const QString& s) {
    // SkipEmptyParts drops the empty pieces that leading, trailing or repeated blanks would leave:
    // " Aurora OS 4.0.2 " gives ["Aurora", "OS", "4.0.2"], so name is "Aurora" and version is
    // "4.0.2".
    return s.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}
} // namespace

QString AuroraDeviceInfo::name() const {
    const QStringList w = words(prettyName);
    // An empty or all-blank prettyName gives empty name and version; a one-word text gives that
    // word for both.
    return w.isEmpty() ? QString() : w.first();
}

QString AuroraDeviceInfo::version() const {
    const QStringList w = words(prettyName);
    return w.isEmpty() ? QString() : w.last();
}

QList<std::pair<QString, QVariant>> AuroraDeviceInfo::data() const {
    QVariantList sims;
    // Each SIM map is wrapped in a QVariant so the list can be stored as a single value.
    for (const QVariantMap& sim : simCards) sims.append(sim);
    // prettyName is listed twice, under "prettyName" and under "osVersion".
    return {
        {QStringLiteral("id"), id()},
        {QStringLiteral("name"), name()},
        {QStringLiteral("version"), version()},
        {QStringLiteral("prettyName"), prettyName},
        {QStringLiteral("hasGNSS"), hasGNSS},
        {QStringLiteral("hasNFC"), hasNFC},
        {QStringLiteral("hasBluetooth"), hasBluetooth},
        {QStringLiteral("hasWlan"), hasWlan},
        {QStringLiteral("maxCpuClockSpeed"), maxCpuClockSpeed},
        {QStringLiteral("numberCpuCores"), numberCpuCores},
        {QStringLiteral("batteryChargePercentage"), batteryChargePercentage},
        {QStringLiteral("mainCameraResolution"), mainCameraResolution},
        {QStringLiteral("frontalCameraResolution"), frontalCameraResolution},
        {QStringLiteral("ramTotalSize"), ramTotalSize},
        {QStringLiteral("ramFreeSize"), ramFreeSize},
        {QStringLiteral("screenResolution"), screenResolution},
        {QStringLiteral("osVersion"), prettyName},
        {QStringLiteral("deviceModel"), deviceModel},
        {QStringLiteral("externalStorage"), externalStorage},
        {QStringLiteral("internalStorage"), internalStorage},
        {QStringLiteral("simCards"), sims},
    };
}
