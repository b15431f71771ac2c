#include "features/data_from_api/data_from_api_module.h"

#include "features/data_from_api/data/network_data_repository.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "libs/talker_service/talker_service.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    l.registerFactory<DataApi>([] { return std::make_shared<DataApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<DataRepository>([]() -> std::shared_ptr<DataRepository> {
        return std::make_shared<NetworkDataRepository>(locator().get<DataApi>());
    });
    l.registerLazySingleton<DataGlobalCubit>([] {
        return std::make_shared<DataGlobalCubit>(locator().get<DataRepository>(), locator().ref<IAppSecureStorage>(),
                                                 locator().ref<TalkerService>());
    });
}

void onProvidersBuilt(const QString& locale) {
    locator().ref<DataGlobalCubit>().fetchDocuments(locale);
}
} // namespace

const FeatureModule dataFromApiModule{
    .name = "data_from_api",
    .registerServices = registerServices,
    .onProvidersBuilt = onProvidersBuilt,
};
