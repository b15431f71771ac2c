/*
 * Registers the sign-up and login routes and their pages with the app. The same two routes appear
 * in the route metadata, the route entries and the screen registry, each keyed by the route's
 * name.
 */
#include "features/auth_scenarios/auth_scenarios_module.h"

#include "features/auth_scenarios/auth_scenarios_routes.h"
#include "features/auth_scenarios/presentation/auth_pages.h"
#include "foundation/routing/screen_registry.h"

namespace {
QList<RouteMeta> routes() {
    return {
        routeMetaOf<RegisterUserRoute>(),
        routeMetaOf<LoginRoute>(),
    };
}

// Entries set only the name; every other field keeps its default.
QList<RouteEntry> routeEntries() {
    return {
        {.name = RegisterUserRoute::name},
        {.name = LoginRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(RegisterUserRoute::name, registerUserPage());
    r.registerScreen(LoginRoute::name, loginPage());
}
} // namespace

const FeatureModule authScenariosModule{
    .name = "auth_scenarios",
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
