/*
 * Wires the bonus-malus feature into the app: the repository and the two holders with the service
 * locator, seven route metas, the single route tree of the flow, and one screen for each route
 * name. The app reads these through the FeatureModule at the end.
 */
#include "features/kbm/kbm_module.h"

#include "features/kbm/data/kbm_request_network_repository.h"
#include "features/kbm/domain/kbm_request_cubit.h"
#include "features/kbm/kbm_routes.h"
#include "features/kbm/presentation/kbm_screens.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"
#include "foundation/routing/screen_registry.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // The network repository is built over the DioContainer that the locator holds; the holders
    // below ask only for the interface.
    l.registerFactory<KBMRequestRepository>([]() -> std::shared_ptr<KBMRequestRepository> {
        return std::make_shared<KBMRequestNetworkRepository>(locator().ref<DioContainer>());
    });
    // The bonus-malus pages make their own holders; these two are registered all the same.
    l.registerLazySingleton<KBMRequestCubit>([] { return std::make_shared<KBMRequestCubit>(locator().get<KBMRequestRepository>()); });
    l.registerLazySingleton<KBMRequestDetailsCubit>(
        [] { return std::make_shared<KBMRequestDetailsCubit>(locator().get<KBMRequestRepository>()); });
}

// The wrapper and its six children, the same names that KBMRoutes::routers nests and that
// registerScreens maps.
QList<RouteMeta> routes() {
    return {
        routeMetaOf<KBMFlowWrapperRoute>(),
        routeMetaOf<PreviousKBMRequestsListRoute>(),
        routeMetaOf<KBMScanBlocProviderRoute>(),
        routeMetaOf<KBMRequestSuccessRoute>(),
        routeMetaOf<KBMRequestFormKBMInfoRoute>(),
        routeMetaOf<KBMRequestFormContactInfoRoute>(),
        routeMetaOf<KBMRequestDetailsBlocProviderRoute>(),
    };
}

QList<RouteEntry> routeEntries() {
    // A single entry: the wrapper with its children as a nested stack.
    return {KBMRoutes::routers()};
}

void registerScreens(ScreenRegistry& r) {
    // The flow wrapper shows its nested router until the feature adds the flow's own shell.
    r.registerScreen(KBMFlowWrapperRoute::name, ScreenRegistry::nestedRouterPage());
    r.registerScreen(PreviousKBMRequestsListRoute::name, KBMScreens::history());
    r.registerScreen(KBMScanBlocProviderRoute::name, KBMScreens::driver());
    r.registerScreen(KBMRequestSuccessRoute::name, KBMScreens::success());
    r.registerScreen(KBMRequestFormKBMInfoRoute::name, KBMScreens::kbmInfo());
    r.registerScreen(KBMRequestFormContactInfoRoute::name, KBMScreens::contactInfo());
    r.registerScreen(KBMRequestDetailsBlocProviderRoute::name, KBMScreens::details());
}
} // namespace

// Designated initializers must follow the order in which FeatureModule declares these members.
const FeatureModule kbmModule{
    .name = "kbm",
    .registerServices = registerServices,
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
