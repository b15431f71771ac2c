#include "features/clinics/clinics_module.h"

#include "features/clinics/data/clinics_repository_network.h"
#include "features/clinics/data/local_filter_repository.h"
#include "foundation/data/network/dms_dio_container.h"
#include "foundation/di/service_locator.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    l.registerFactory<ClinicsApi>([] { return std::make_shared<ClinicsApi>(locator().ref<DmsDioContainer>()); });
    l.registerFactory<ClinicsRepository>([]() -> std::shared_ptr<ClinicsRepository> {
        return std::make_shared<ClinicsRepositoryNetwork>(locator().get<ClinicsApi>());
    });
    l.registerFactory<FilterRepository>([]() -> std::shared_ptr<FilterRepository> { return std::make_shared<LocalFilterRepository>(); });
}
} // namespace

const FeatureModule clinicsModule{
    .name = "clinics",
    .registerServices = registerServices,
};
