/*
 * Registers the device-id service lazily, bound to the secure storage. At start it registers the
 * platform service asynchronously and waits until the platform kind is decided. No checker factory
 * is passed, so on Android (outside the test harness) the Huawei check fails, falls back to
 * android and is logged.
 */
#include "features/device_info/device_info_module.h"

#include "features/device_info/data/app_platform_service_impl.h"
#include "features/device_info/data/device_info_service_use_case.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "libs/talker_service/talker_service.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    l.registerLazySingleton<DeviceInfoService>([]() -> std::shared_ptr<DeviceInfoService> {
        return std::make_shared<DeviceInfoServiceUseCase>(locator().ref<IAppSecureStorage>());
    });
}

QCoro::Task<> startServices(ModuleSetup) {
    auto& l = locator();
    // The talker is resolved before the asynchronous registration, so the lambda captures a plain
    // pointer.
    TalkerService* talker = &l.ref<TalkerService>();
    auto platform = l.registerSingletonAsync<AppPlatformService>(
        [talker] { return AppPlatformServiceImpl::init({}, {}, talker); });
    co_await platform;
}
} // namespace

const FeatureModule deviceInfoModule{
    .name = "device_info",
    .registerServices = registerServices,
    .startServices = startServices,
};
