/*
 * Wires the offices feature into the app: its services, its single route and the page builder for
 * that route. OfficesRepository is backed by MapRepositoryNetwork over OfficeApi, and OfficeApi
 * over the shared DioContainer; all three are registered as factories, so their dependencies are
 * looked up only when a factory runs.
 */
#include "features/offices/offices_module.h"

#include "features/offices/data/map_repository_network.h"
#include "features/offices/data/offices_filter_repository.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"
#include "features/offices/presentation/offices_page.h"
#include "features/map/map_routes.h"
#include "foundation/routing/screen_registry.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // OfficeApi is handed the DioContainer itself, not its client.
    l.registerFactory<OfficeApi>([] { return std::make_shared<OfficeApi>(locator().ref<DioContainer>()); });
    // The explicit return type converts the network repository to the interface that the page asks
    // the locator for.
    l.registerFactory<OfficesRepository>([]() -> std::shared_ptr<OfficesRepository> {
        return std::make_shared<MapRepositoryNetwork>(locator().get<OfficeApi>());
    });
    l.registerFactory<OfficesFilterRepository>([] { return std::make_shared<OfficesFilterRepository>(); });
}

QList<RouteMeta> routes() { return {routeMetaOf<OfficesRoute>()}; }

// The entry carries only the route name.
QList<RouteEntry> routeEntries() { return {{.name = OfficesRoute::name}}; }

void registerScreens(ScreenRegistry& r) { r.registerScreen(OfficesRoute::name, officesPage()); }
} // namespace

const FeatureModule officesModule{
    .name = "offices",
    .registerServices = registerServices,
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
