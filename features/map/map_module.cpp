#include "features/map/map_module.h"

#include "features/clinics/presentation/clinics_request_ids.h"
#include "features/map/map_routes.h"
#include "features/map/presentation/map_pages.h"
#include "foundation/routing/screen_registry.h"

namespace {
QList<RouteMeta> routes() {
    return {
        routeMetaOf<OfficesRoute>(),
        routeMetaOf<ClinicsRoute>(),
        routeMetaOf<MapSearchRoute>(),
    };
}

QList<RouteEntry> routeEntries() {
    return {
        {.name = OfficesRoute::name},
        {.name = ClinicsRoute::name},
        {.name = MapSearchRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(OfficesRoute::name, officesPage());
    r.registerScreen(ClinicsRoute::name, clinicsPage(cabinetClinicsRequestIds()));
    r.registerScreen(MapSearchRoute::name, mapSearchPage());
}
} // namespace

const FeatureModule mapModule{
    .name = "map",
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
