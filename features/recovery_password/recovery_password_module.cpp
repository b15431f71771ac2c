/*
 * Plugs password recovery into the app: one route with its metadata, one route entry and one
 * screen binding. All three are keyed by RecoveryPasswordRoute::name, so the registry can match
 * the screen to the route.
 */
#include "features/recovery_password/recovery_password_module.h"

#include "features/recovery_password/presentation/recovery_password_page.h"
#include "features/recovery_password/recovery_password_routes.h"
#include "foundation/routing/screen_registry.h"

namespace {
QList<RouteMeta> routes() {
    return {
        routeMetaOf<RecoveryPasswordRoute>(),
    };
}

QList<RouteEntry> routeEntries() {
    return {
        {.name = RecoveryPasswordRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(RecoveryPasswordRoute::name, recoveryPasswordPage());
}
} // namespace

const FeatureModule recoveryPasswordModule{
    .name = "recovery_password",
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
