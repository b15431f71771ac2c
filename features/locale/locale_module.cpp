/*
 * Registers the language-choice feature with the app: one route, its route entry and its QML page,
 * gathered in localeModule, whose members point at the three local functions the app calls to
 * collect them.
 */
#include "features/locale/locale_module.h"

#include "features/locale/locale_routes.h"
#include "foundation/routing/screen_registry.h"

namespace {
QList<RouteMeta> routes() {
    return {
        routeMetaOf<ChangeLocaleRoute>(),
    };
}

QList<RouteEntry> routeEntries() {
    return {
        {.name = ChangeLocaleRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(ChangeLocaleRoute::name, QUrl("qrc:/Marlevo/features/locale/presentation/ChangeLocaleScreen.qml"));
}
} // namespace

const FeatureModule localeModule{
    .name = "locale",
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
