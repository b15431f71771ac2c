#pragma once
// What the Aurora device-information service reports about the device.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <utility>

struct AuroraDeviceInfo {
    QString prettyName;            // the operating-system version text
    bool hasGNSS = false;
    bool hasNFC = false;
    bool hasBluetooth = false;
    bool hasWlan = false;
    uint maxCpuClockSpeed = 0;
    uint numberCpuCores = 0;
    uint batteryChargePercentage = 0;
    double mainCameraResolution = 0;
    double frontalCameraResolution = 0;
    qulonglong ramTotalSize = 0;
    qulonglong ramFreeSize = 0;
    QString screenResolution;
    QString deviceModel;
    QVariantMap externalStorage;
    QVariantMap internalStorage;
    QList<QVariantMap> simCards;

    bool operator==(const AuroraDeviceInfo&) const = default;

    static QString id() { return QStringLiteral("aurora"); }
    // First and last blank-separated words of prettyName.
    QString name() const;
    QString version() const;

    // The record in its fixed key order: id, name, version, prettyName, hasGNSS, hasNFC,
    // hasBluetooth, hasWlan, maxCpuClockSpeed, numberCpuCores, batteryChargePercentage,
    // mainCameraResolution, frontalCameraResolution, ramTotalSize, ramFreeSize, screenResolution,
    // osVersion, deviceModel, externalStorage, internalStorage, simCards.
    QList<std::pair<QString, QVariant>> data() const;
};
