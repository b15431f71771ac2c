#include "features/debug_mode/debug_mode_module.h"

#include "features/debug_mode/data/test_network_repository.h"
#include "features/debug_mode/domain/test_cubit.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
#ifdef MARLEVO_DEBUG_TOOLS
    l.registerFactory<TestRepository>([]() -> std::shared_ptr<TestRepository> {
        return std::make_shared<TestNetworkRepository>(locator().ref<DioContainer>());
    });
    l.registerLazySingleton<TestCubit>([] {
        return std::make_shared<TestCubit>([] { return locator().get<TestRepository>(); });
    });
#else
    (void)l;
#endif
}
} // namespace

const FeatureModule debugModeModule{
    .name = "debug_mode",
    .registerServices = registerServices,
};
