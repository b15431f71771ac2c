/*
 * Describes the policies feature to the app, bundling service factories, route metadata, route
 * entries and a screen for each route name into policiesModule. The repository factory builds the
 * network implementation on top of the API factory, which uses the shared DioContainer, so callers
 * see only the PoliciesRepository interface. All three lists cover the same seven routes.
 */
#include "features/policies/policies_module.h"

#include "features/policies/data/policies_network_repository.h"
#include "features/policies/policies_routes.h"
#include "features/policies/presentation/policy_screens.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"
#include "foundation/routing/screen_registry.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    l.registerFactory<PoliciesApi>([] { return std::make_shared<PoliciesApi>(locator().ref<DioContainer>()); });
    // The return type is written as the interface, so the lambda yields a PoliciesRepository
    // pointer to the network implementation.
    l.registerFactory<PoliciesRepository>([]() -> std::shared_ptr<PoliciesRepository> {
        return std::make_shared<PoliciesNetworkRepository>(locator().get<PoliciesApi>());
    });
}

QList<RouteMeta> routes() {
    return {
        routeMetaOf<PolicyAcceptedRoute>(),
        routeMetaOf<PolicyDetailRoute>(),
        routeMetaOf<PolicyProlongRoute>(),
        routeMetaOf<PolicyNextPaymentRoute>(),
        routeMetaOf<PolicyMakeChangesRoute>(),
        routeMetaOf<PolicyConfirmationOfPurchaseRoute>(),
        routeMetaOf<PolicyReportRoute>(),
    };
}

QList<RouteEntry> routeEntries() {
    // Only the accepted page is marked fullscreenDialog; the other entries keep their defaults.
    RouteEntry policyAccepted{.name = PolicyAcceptedRoute::name};
    policyAccepted.fullscreenDialog = true;
    return {
        {.name = PolicyDetailRoute::name},
        {.name = PolicyProlongRoute::name},
        policyAccepted,
        {.name = PolicyMakeChangesRoute::name},
        {.name = PolicyNextPaymentRoute::name},
        {.name = PolicyReportRoute::name},
        {.name = PolicyConfirmationOfPurchaseRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    // Each screen is registered under the same name that routeEntries and routes use for its
    // route.
    r.registerScreen(PolicyAcceptedRoute::name, PolicyScreens::accepted());
    r.registerScreen(PolicyDetailRoute::name, PolicyScreens::detail());
    r.registerScreen(PolicyProlongRoute::name, PolicyScreens::prolong());
    r.registerScreen(PolicyNextPaymentRoute::name, PolicyScreens::nextPayment());
    r.registerScreen(PolicyMakeChangesRoute::name, PolicyScreens::makeChanges());
    r.registerScreen(PolicyConfirmationOfPurchaseRoute::name, PolicyScreens::confirmationOfPurchase());
    r.registerScreen(PolicyReportRoute::name, PolicyScreens::report());
}
} // namespace

const FeatureModule policiesModule{
    .name = "policies",
    .registerServices = registerServices,
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
