/*
 * Describes the map feature to the app: its one routed page, the search page, with metadata, route
 * entry and screen builder all keyed by the same route name.
 */
#include "features/map/map_module.h"

#include "features/map/map_routes.h"
#include "features/map/presentation/map_pages.h"
#include "foundation/routing/screen_registry.h"

namespace {
QList<RouteMeta> routes() {
    return {
        routeMetaOf<MapSearchRoute>(),
    };
}

QList<RouteEntry> routeEntries() {
    return {
        {.name = MapSearchRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(MapSearchRoute::name, mapSearchPage());
}
} // namespace

const FeatureModule mapModule{
    .name = "map",
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
