/*
 * Registers the debug tools with the app. It creates a process-wide DebugModeTools whose services
 * are looked up in the locator on each read. Only in builds with MARLEVO_DEBUG_TOOLS does it also
 * register a TestRepository factory and a lazily created TestCubit.
 */
#include "features/debug_mode/debug_mode_module.h"

#include "features/debug_mode/data/test_network_repository.h"
#include "features/debug_mode/domain/test_cubit.h"
#include "features/debug_mode/presentation/debug_mode_tools.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"
#include "foundation/environment/app_config.h"
#include "libs/talker_service/talker_service.h"

namespace {
// What the QML tools read, looked up each time: the screens read them long after start-up.
QString registeredDebugCode() {
    const auto config = locator().find<AppConfig>();
    // With no AppConfig registered, the code is empty, which the tools treat as no code.
    return config ? config->debugCode() : QString();
}
TestCubit* registeredTestCubit() { return locator().find<TestCubit>().get(); }
TalkerService* registeredTalker() { return locator().find<TalkerService>().get(); }

void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // The static is built on the first call only and is never deleted, so the pointer handed to
    // QML stays valid for the whole run.
    static auto* tools = new DebugModeTools({registeredDebugCode, registeredTestCubit, registeredTalker});
    DebugModeTools::setInstance(tools);
#ifdef MARLEVO_DEBUG_TOOLS
    l.registerFactory<TestRepository>([]() -> std::shared_ptr<TestRepository> {
        return std::make_shared<TestNetworkRepository>(locator().ref<DioContainer>());
    });
    l.registerLazySingleton<TestCubit>([] {
        // The cubit keeps a provider rather than a repository, so each request resolves the
        // factory and gets a new repository.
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
