/*
 * Registers one analytics service for the whole app, built over the logger and the analytics key
 * from the module setup, so the logger must be registered before this runs.
 */
#include "features/analytics/analytics_module.h"

#include "features/analytics/data/app_metrica_analytics_service_imp.h"
#include "foundation/di/service_locator.h"
#include "libs/talker_service/talker_service.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup& setup) {
    l.registerSingleton<AnalyticsService>(
        std::make_shared<AppMetricaAnalyticsServiceImp>(l.ref<TalkerService>(), setup.analyticsKey));
}
} // namespace

const FeatureModule analyticsModule{
    .name = "analytics",
    .registerServices = registerServices,
};
