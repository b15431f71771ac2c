#pragma once
// The platform's own device identifiers (Android ID, iOS identifier for vendor). Provided by the
// Android and iOS builds; this build has none.

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class PlatformDeviceIdentity {
public:
    virtual ~PlatformDeviceIdentity() = default;
    virtual QCoro::Task<std::optional<QString>> androidId() = 0;
    virtual QCoro::Task<std::optional<QString>> identifierForVendor() = 0;
};
