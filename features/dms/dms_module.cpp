/*
 * Wires the medical cabinet feature into the app through one FeatureModule value. That value
 * carries the service registrations, the three routes with their entries and screens, and a
 * payment hook. The repository, the API and the mock are factories, so each lookup builds a new
 * object. The auth cubit is a lazy singleton. The cabinet-data cubit is built at registration
 * time, with its dependencies resolved then. The route list, the route entries and the screen
 * registrations all name the same three routes.
 */
#include "features/dms/dms_module.h"

#include "features/dms/data/dms_network_repository.h"
#include "features/dms/data/dms_repository_mock.h"
#include "features/dms/dms_routes.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/dms/presentation/dms_consent_dialog.h"
#include "features/dms/presentation/dms_pages.h"
#include "features/dms/presentation/service_launcher_view_model.h"
#include "features/rate_app/domain/rate_app_review.h"
#include "foundation/data/network/dms_dio_container.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "foundation/routing/screen_registry.h"
#include "libs/talker_service/talker_service.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // Each lookup builds a fresh API over the shared cabinet client container.
    l.registerFactory<DmsApi>([] { return std::make_shared<DmsApi>(locator().ref<DmsDioContainer>()); });
    // Asking for the interface yields the network implementation; the mock is registered only
    // under its own type and is not bound to the interface here.
    l.registerFactory<DMSRepository>([]() -> std::shared_ptr<DMSRepository> {
        return std::make_shared<DmsNetworkRepository>(locator().get<DmsApi>());
    });
    l.registerFactory<DmsRepositoryMock>([] { return std::make_shared<DmsRepositoryMock>(); });
    // The prompt set here is what lets a login on a policy without recorded consent go on; without
    // it, such a login ends as declined.
    l.registerLazySingleton<DmsAuthGlobalCubit>([] {
        auto& l = locator();
        auto session = std::make_shared<DmsAuthGlobalCubit>(l.get<DMSRepository>(), l.ref<DmsDioContainer>(),
                                                            l.ref<IAppSecureStorage>(), l.ref<TalkerService>());
        session->setConsentPrompt(&DmsConsentDialog::ask);
        return session;
    });
    // Unlike the lambdas above, this builds the cubit right away and resolves DMSRepository and
    // DmsAuthGlobalCubit now, so their registrations must come before this line.
    l.registerSingleton<DmsLkGlobalCubit>(std::make_shared<DmsLkGlobalCubit>(l.get<DMSRepository>(), l.ref<DmsAuthGlobalCubit>()));
}

QList<RouteMeta> routes() {
    return {
        routeMetaOf<LKDmsRoute>(),
        routeMetaOf<ServiceLauncherRoute>(),
        routeMetaOf<EnterToDMSRoute>(),
    };
}

QList<RouteEntry> routeEntries() {
    RouteEntry lkDms{.name = LKDmsRoute::name};
    // Only this route gets an explicit path; the other two entries leave it unset.
    lkDms.explicitPath = QStringLiteral("/l_k_dms_screen");
    return {
        {.name = EnterToDMSRoute::name},
        lkDms,
        {.name = ServiceLauncherRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(LKDmsRoute::name, DmsPages::lkDms());
    r.registerScreen(ServiceLauncherRoute::name, DmsPages::serviceLauncher());
    r.registerScreen(EnterToDMSRoute::name, DmsPages::enterToDms());
}

// A paid cabinet bill asks for a rating (the uncounted check).
void installAppHooks() {
    // Set through a static setter on the view model class, so the hook is not tied to any one
    // launcher instance.
    ServiceLauncherViewModel::setAfterPayment([] { RateApp::reviewPositiveActionWithoutCounter(); });
}
} // namespace

const FeatureModule dmsModule{
    .name = "dms",
    .registerServices = registerServices,
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
    .installAppHooks = installAppHooks,
};
