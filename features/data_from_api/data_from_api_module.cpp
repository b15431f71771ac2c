/*
 * Registers the documents feature: the API and repository, a DataGlobalCubit persisted across
 * restarts, and the links used by QML and page builders. Once the providers are built, the cubit
 * starts loading the documents for the locale.
 */
#include "features/data_from_api/data_from_api_module.h"

#include "features/data_from_api/data/network_data_repository.h"
#include "features/data_from_api/domain/data_global_cubit.h"
#include "features/data_from_api/domain/document_links.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "foundation/presentation/data_utils.h"
#include "libs/talker_service/talker_service.h"

namespace {
// The list is looked up at each opening: a screen may outlive a restart of the services.
const DataGlobalCubit* registeredDocuments() { return locator().find<DataGlobalCubit>().get(); }

void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // Uses the plain DioContainer's client, unlike the clinics' DMS container.
    l.registerFactory<DataApi>([] { return std::make_shared<DataApi>(locator().ref<DioContainer>().client()); });
    l.registerFactory<DataRepository>([]() -> std::shared_ptr<DataRepository> {
        return std::make_shared<NetworkDataRepository>(locator().get<DataApi>());
    });
    l.registerLazySingleton<DataGlobalCubit>([] {
        return std::make_shared<DataGlobalCubit>(locator().get<DataRepository>(), locator().ref<IAppSecureStorage>(),
                                                 locator().ref<TalkerService>());
    });
    registerDocumentLinks(l);
}

void onProvidersBuilt(const QString& locale) {
    // ref expects the cubit to be registered; fetchDocuments returns without waiting for the
    // answer.
    locator().ref<DataGlobalCubit>().fetchDocuments(locale);
}
} // namespace

void registerDocumentLinks(ServiceLocator& l) {
    const auto links = std::make_shared<DocumentLinks>(registeredDocuments, &DataUtils::showError);
    l.registerSingleton<DocumentLinks>(links);
    // QML's one instance: it reads the list through the same lookup, so one serves every run.
    static auto* utils = new DataUtils(servicesForQml(*links));
    DataUtils::setInstance(utils);
}

DataUtils::Services servicesForQml(DocumentLinks links) {
    // Both callables share one copy, so they stay valid after the caller's links are gone.
    const auto shared = std::make_shared<const DocumentLinks>(std::move(links));
    return {.open = [shared](const QString& alias) { shared->open(alias); },
            .combinationRuleUrl = [shared] { return shared->combinationRuleUrl(); }};
}

const FeatureModule dataFromApiModule{
    .name = "data_from_api",
    .registerServices = registerServices,
    .onProvidersBuilt = onProvidersBuilt,
};
