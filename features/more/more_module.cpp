/*
 * Declares the more feature as a module: the metadata of its two routes, an entry for the account
 * deletion route only, and the QML page each route name builds.
 */
#include "features/more/more_module.h"

#include "features/more/more_routes.h"
#include "features/more/presentation/more_pages.h"
#include "foundation/routing/screen_registry.h"

namespace {
QList<RouteMeta> routes() {
    return {
        routeMetaOf<MoreRoute>(),
        routeMetaOf<DeletePersonalAccountRoute>(),
    };
}

// Only the deletion route gets an entry here; the More route is not listed.
QList<RouteEntry> routeEntries() {
    return {
        {.name = DeletePersonalAccountRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(MoreRoute::name, morePage());
    r.registerScreen(DeletePersonalAccountRoute::name, deletePersonalAccountPage());
}
} // namespace

const FeatureModule moreModule{
    .name = "more",
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
