#pragma once
// Reads the device record from the Aurora device-information service ("ru.omp.deviceinfo") on the
// session bus. Any failing call fails the whole read.

#include "libs/aurora_device_info/aurora_device_info.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <stdexcept>

class AuroraDeviceInfoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AuroraDeviceInfoAdapter {
public:
    static constexpr const char* serviceName = "ru.omp.deviceinfo";
    static constexpr const char* featuresPath = "/ru/omp/deviceinfo/Features";
    static constexpr const char* featuresInterface = "ru.omp.deviceinfo.Features";
    static constexpr const char* storagesPath = "/ru/omp/deviceinfo/Storages";
    static constexpr const char* storagesInterface = "ru.omp.deviceinfo.Storages";
    static constexpr const char* simPath = "/ru/omp/deviceinfo/SIM";
    static constexpr const char* simInterface = "ru.omp.deviceinfo.SIM";

    // busAddress: a bus to connect to instead of the session bus (tests).
    explicit AuroraDeviceInfoAdapter(QString busAddress = {}) : m_busAddress(std::move(busAddress)) {}

    QCoro::Task<AuroraDeviceInfo> deviceInfo();

private:
    QString m_busAddress;
};

// A D-Bus value as a plain one: variants unwrapped, dictionaries as maps, arrays as lists.
QVariant plainDbusValue(const QVariant& value);
