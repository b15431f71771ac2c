/*
 * Wires the support feature into the app. It registers a factory that builds a
 * SupportNetworkRepository on the DioContainer's client when a SupportRepository is asked for. It
 * lists the tab's single route, binds the tab screen to its route name, and binds the feedback
 * page to its plain page name.
 */
#include "features/support/support_module.h"

#include "features/support/data/support_network_repository.h"
#include "features/support/presentation/support_pages.h"
#include "features/support/support_routes.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"
#include "foundation/routing/screen_registry.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // The DioContainer is looked up when the factory runs, not when it is registered, so it only
    // has to exist by the first request.
    l.registerFactory<SupportRepository>([]() -> std::shared_ptr<SupportRepository> {
        return std::make_shared<SupportNetworkRepository>(locator().ref<DioContainer>().client());
    });
}

QList<RouteMeta> routes() {
    return {
        routeMetaOf<SupportRoute>(),
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(SupportRoute::name, SupportPages::support());
    r.registerPage(SupportPageNames::feedback, SupportPages::feedback());
}
} // namespace

const FeatureModule supportModule{
    .name = "support",
    .registerServices = registerServices,
    .routes = routes,
    .registerScreens = registerScreens,
};
