/*
 * Wires the clinics feature into the app. registerServices sets up the API, the network repository
 * and the locally built chip list. registerScreens binds the clinics route to the generic map
 * page. The page's request ids come from two cabinet lookups, and a missing holder only leaves an
 * id empty.
 */
#include "features/clinics/clinics_module.h"

#include "features/clinics/data/clinics_repository_network.h"
#include "features/clinics/data/local_filter_repository.h"
#include "foundation/data/network/dms_dio_container.h"
#include "foundation/di/service_locator.h"
#include "features/clinics/presentation/clinics_page.h"
#include "features/clinics/presentation/clinics_request_ids.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/map/map_routes.h"
#include "foundation/routing/screen_registry.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // The API keeps a reference to the DmsDioContainer's client, so that container must be
    // registered and must outlive every API it serves.
    l.registerFactory<ClinicsApi>([] { return std::make_shared<ClinicsApi>(locator().ref<DmsDioContainer>()); });
    l.registerFactory<ClinicsRepository>([]() -> std::shared_ptr<ClinicsRepository> {
        return std::make_shared<ClinicsRepositoryNetwork>(locator().get<ClinicsApi>());
    });
    l.registerFactory<FilterRepository>([]() -> std::shared_ptr<FilterRepository> { return std::make_shared<LocalFilterRepository>(); });
}

QList<RouteMeta> routes() { return {routeMetaOf<ClinicsRoute>()}; }

// The route's single entry, given by name only.
QList<RouteEntry> routeEntries() { return {{.name = ClinicsRoute::name}}; }

// The cabinet's holders, looked up at each load: the cabinet may not be registered.
const DmsAuthGlobalCubit* cabinetSession() { return locator().find<DmsAuthGlobalCubit>().get(); }
// find rather than ref: an absent holder becomes a null pointer here, which
// cabinetClinicsRequestIds turns into an empty id.
const DmsLkGlobalCubit* cabinetData() { return locator().find<DmsLkGlobalCubit>().get(); }

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(ClinicsRoute::name, clinicsPage(cabinetClinicsRequestIds(cabinetSession, cabinetData)));
}
} // namespace

// The module's descriptor; unlike the documents module, it has no step after the providers are
// built.
const FeatureModule clinicsModule{
    .name = "clinics",
    .registerServices = registerServices,
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};
