/*
 * Wires the About feature into the app: the SOS screen is its only route, and the About page is
 * added to the screen table under a plain name with no route.
 */
#include "features/about/about_module.h"

#include "features/about/about_routes.h"
#include "features/about/presentation/about_pages.h"
#include "foundation/routing/screen_registry.h"

namespace {
QList<RouteMeta> routes() {
    return {
        routeMetaOf<SosRoute>(),
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(SosRoute::name, AboutPages::sos());
    r.registerPage(AboutPageNames::about, AboutPages::about());
}
} // namespace

const FeatureModule aboutModule{
    .name = "about",
    .routes = routes,
    .registerScreens = registerScreens,
};
