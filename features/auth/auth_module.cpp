/*
 * Registers the auth feature's services with the service locator. The session cubit is one
 * app-wide object built lazily; the APIs and repositories are built anew on each request. The
 * repositories get their APIs through the locator, and both APIs share the HTTP client held by
 * DioContainer.
 */
#include "features/auth/auth_module.h"

#include "features/auth/data/auth_network_repository.h"
#include "features/auth/data/network_recovery_password_repository.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/notification/domain/notification_repository.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "libs/talker_service/talker_service.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    l.registerLazySingleton<AuthGlobalCubit>([] {
        auto& l = locator();
        // Dependencies are resolved through the global locator on first request, not at
        // registration, so they only need to be registered by then.
        return std::make_shared<AuthGlobalCubit>(l.get<AuthRepository>(), l.get<NotificationRepository>(), l.ref<DioContainer>(),
                                                 l.ref<IAppSecureStorage>(), l.ref<TalkerService>());
    });
    l.registerFactory<AuthApi>([] { return std::make_shared<AuthApi>(locator().ref<DioContainer>().client()); });
    // The explicit return type lets the network repository be handed out as the abstract
    // AuthRepository.
    l.registerFactory<AuthRepository>([]() -> std::shared_ptr<AuthRepository> {
        return std::make_shared<AuthNetworkRepository>(locator().get<AuthApi>());
    });
    l.registerFactory<RecoveryPasswordApi>(
        [] { return std::make_shared<RecoveryPasswordApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<RecoveryPasswordRepository>([]() -> std::shared_ptr<RecoveryPasswordRepository> {
        return std::make_shared<NetworkRecoveryPasswordRepository>(locator().get<RecoveryPasswordApi>());
    });
}
} // namespace

const FeatureModule authModule{
    .name = "auth",
    .registerServices = registerServices,
};
