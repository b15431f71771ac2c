/*
 * Registers the profile feature: a factory for the API over the network container's client, a
 * factory for the network repository over that API, one unguarded route, and its details screen.
 * Each factory reads the locator when it is called, so the details page's repository gets its API
 * at that moment.
 */
#include "features/profile/profile_module.h"

#include "features/profile/data/profile_details_network_repository.h"
#include "features/profile/presentation/profile_details_page.h"
#include "features/profile/profile_routes.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"
#include "foundation/routing/screen_registry.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    l.registerFactory<ProfileDetailsApi>(
        [] { return std::make_shared<ProfileDetailsApi>(locator().ref<DioContainer>().client()); });
    // The lambda's return type is the interface, so get<ProfileDetailsRepository> hands back the
    // network class through it.
    l.registerFactory<ProfileDetailsRepository>([]() -> std::shared_ptr<ProfileDetailsRepository> {
        return std::make_shared<ProfileDetailsNetworkRepository>(locator().get<ProfileDetailsApi>());
    });
}

QList<RouteMeta> routes() {
    return {
        routeMetaOf<ProfileDetailsRoute>(),
    };
}

QList<RouteEntry> routeEntries() {
    return {
        {.name = ProfileDetailsRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(ProfileDetailsRoute::name, profileDetailsPage());
}
} // namespace

const FeatureModule profileModule{
    .name = "profile",
    .registerServices = registerServices,
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
