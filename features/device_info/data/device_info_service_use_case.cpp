/*
 * Resolves the device id in setup. On Android or iOS it comes from the platform identity, and
 * setup throws if none was given. Elsewhere it comes from a per-installation id in secure storage,
 * which is created and written on the first run. deviceId stays unset before setup and whenever
 * setup throws.
 */
#include "features/device_info/data/device_info_service_use_case.h"

#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/environment/app_platform_profile.h"

#include <QUuid>

#include <stdexcept>

DeviceInfoServiceUseCase::DeviceInfoServiceUseCase(IAppSecureStorage& storage,
                                                   std::shared_ptr<PlatformDeviceIdentity> native)
    : m_storage(storage), m_native(std::move(native)) {}

QCoro::Task<> DeviceInfoServiceUseCase::setup() {
    switch (AppPlatformProfile::current()) {
    case PlatformKind::android: {
        if (!m_native) throw std::runtime_error("no platform device identity on this build");
        auto task = m_native->androidId();
        // The identity returns an optional, so deviceId can stay empty even after setup succeeds.
        m_deviceId = co_await task;
        co_return;
    }
    case PlatformKind::ios: {
        if (!m_native) throw std::runtime_error("no platform device identity on this build");
        auto task = m_native->identifierForVendor();
        m_deviceId = co_await task;
        co_return;
    }
    case PlatformKind::other: {
        auto task = installId();
        m_deviceId = co_await task;
        co_return;
    }
    }
}

QCoro::Task<QString> DeviceInfoServiceUseCase::installId() {
    const QString key = QString::fromLatin1(installIdKey);
    auto readTask = m_storage.read(key);
    const std::optional<QString> stored = co_await readTask;
    // A stored value made only of whitespace counts as missing and is replaced.
    if (stored && !stored->trimmed().isEmpty()) co_return *stored;
    // QUuid draws version-4 ids from the system's random generator.
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Only a stored id is used: one that is not kept would change at the next start.
    auto writeTask = m_storage.write(key, fresh);
    // The write is awaited before the id is returned; if it throws, setup fails and no id is set.
    co_await writeTask;
    co_return fresh;
}
