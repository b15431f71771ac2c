/*
 * Declares the shell's feature module: the root route's meta, a root entry at "/" that holds the
 * five tab routes as children of a tabs router, and the root page's binding from
 * RootScreenController.
 */
#include "app/shell_module.h"

#include "app/presentation/screens/root_screen_controller.h"
#include "features/about/about_routes.h"
#include "features/main/main_routes.h"
#include "features/more/more_routes.h"
#include "features/store/store_routes.h"
#include "features/support/support_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/screen_registry.h"

namespace {
QList<RouteMeta> routes() { return {routeMetaOf<RootRoute>()}; }

QList<RouteEntry> routeEntries() {
    // Only the root is a top-level entry here; the tab children are given by name alone.
    RouteEntry root{.name = RootRoute::name};
    root.explicitPath = QStringLiteral("/");
    root.nested = NestedRouterKind::tabs;
    // The tabs' screens come with their features.
    root.children = {{.name = MainRoute::name}, {.name = StoreRoute::name}, {.name = SosRoute::name},
                     {.name = SupportRoute::name}, {.name = MoreRoute::name}};
    return {root};
}

void registerScreens(ScreenRegistry& r) { r.registerScreen(RootRoute::name, RootScreenController::screenBinding()); }
} // namespace

// Each field is a function that the route table, the route metas and the screen registry call when
// it is set.
const FeatureModule shellModule{
    .name = "shell",
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
