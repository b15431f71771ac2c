/*
 * Registers the update check. The API and repository are factories; the dialogs and the service
 * are singletons.
 */
#include "features/app_update/app_update_module.h"

#include "features/app_update/data/app_update_api.h"
#include "features/app_update/data/app_update_network_repository.h"
#include "features/app_update/domain/app_update_service.h"
#include "features/device_info/domain/app_platform_service.h"
#include "features/app_update/presentation/app_update_dialogs.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"

#include <QDesktopServices>

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup& setup) {
    // A factory builds a new object at each lookup, so the network container is read from the
    // locator then, not at registration.
    l.registerFactory<AppUpdateApi>([] { return std::make_shared<AppUpdateApi>(locator().ref<DioContainer>()); });
    l.registerFactory<AppUpdateRepository>([]() -> std::shared_ptr<AppUpdateRepository> {
        return std::make_shared<AppUpdateNetworkRepository>(locator().get<AppUpdateApi>());
    });
    // The dialogs are registered before the service because the service keeps a reference to them.
    l.registerSingleton<AppUpdateDialogs>(std::make_shared<AppUpdateDialogs>(
        [](const QUrl& url) { return QDesktopServices::openUrl(url); }));
    // The service also keeps a reference to AppPlatformService, which must already be in the
    // locator; the package info is copied from the setup.
    l.registerSingleton<AppUpdateService>(std::make_shared<AppUpdateService>(
        l.ref<AppPlatformService>(), setup.packageInfo, l.ref<AppUpdateDialogs>()));
}
} // namespace

const FeatureModule appUpdateModule{
    .name = "app_update",
    .registerServices = registerServices,
};
