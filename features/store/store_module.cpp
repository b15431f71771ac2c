/*
 * Wires the store feature into the app. It registers factories for the API and the network
 * repository, one lazily made StoreGlobalCubit, and the store route and its screen, then starts
 * the first load once the providers are built. Dependencies are resolved from the locator inside
 * the factories, so they must be registered before the first get.
 */
#include "features/store/store_module.h"

#include "features/store/data/network_store_repository.h"
#include "features/store/domain/store_global_cubit.h"
#include "features/store/presentation/store_pages.h"
#include "features/store/store_routes.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "foundation/environment/app_config.h"
#include "foundation/routing/screen_registry.h"
#include "libs/talker_service/talker_service.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // Each resolution makes a new StoreApi over the client taken from DioContainer.
    l.registerFactory<StoreApi>([] { return std::make_shared<StoreApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<StoreRepository>([]() -> std::shared_ptr<StoreRepository> {
        return std::make_shared<NetworkStoreRepository>(locator().get<StoreApi>(), locator().ref<AppConfig>().baseUrl());
    });
    // A single instance is made on the first get; the screens and onProvidersBuilt share it from
    // then on.
    l.registerLazySingleton<StoreGlobalCubit>([] {
        return std::make_shared<StoreGlobalCubit>(locator().get<StoreRepository>(), locator().ref<IAppSecureStorage>(),
                                                  locator().ref<TalkerService>());
    });
}

QList<RouteMeta> routes() {
    return {
        routeMetaOf<StoreRoute>(),
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(StoreRoute::name, storePage());
}

void onProvidersBuilt(const QString& locale) {
    // Fetches in the app's locale; when nothing has resolved the cubit yet, this get also creates
    // it.
    locator().ref<StoreGlobalCubit>().fetchStoreSections(locale);
}
} // namespace

const FeatureModule storeModule{
    .name = "store",
    .registerServices = registerServices,
    .routes = routes,
    .registerScreens = registerScreens,
    .onProvidersBuilt = onProvidersBuilt,
};
