#pragma once
// Device identifier by platform: Android ID, iOS identifier for vendor, and elsewhere a random id
// made once per installation and kept in secure storage. (A constant id would tie every such
// device to whichever user logged in last, and pushes would reach the wrong customer.)

#include "features/device_info/domain/device_info_service.h"
#include "features/device_info/domain/platform_device_identity.h"

#include <memory>

class IAppSecureStorage;

class DeviceInfoServiceUseCase : public DeviceInfoService {
public:
    // Secure-storage key of the per-installation id. A stored format: never rename.
    static constexpr const char* installIdKey = "device_install_id";

    // native: the platform identifiers (needed on Android and iOS only).
    explicit DeviceInfoServiceUseCase(IAppSecureStorage& storage,
                                      std::shared_ptr<PlatformDeviceIdentity> native = nullptr);

    QCoro::Task<> setup() override;
    std::optional<QString> deviceId() const override { return m_deviceId; }

private:
    QCoro::Task<QString> installId();

    IAppSecureStorage& m_storage;
    std::shared_ptr<PlatformDeviceIdentity> m_native;
    std::optional<QString> m_deviceId;
};
