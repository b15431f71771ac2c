#pragma once
// The device identifier used for push registration and the device-to-user link.

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class DeviceInfoService {
public:
    virtual ~DeviceInfoService() = default;
    // Reads the identifier; errors reach the caller.
    virtual QCoro::Task<> setup() = 0;
    // Unset until setup() has succeeded.
    virtual std::optional<QString> deviceId() const = 0;
};
