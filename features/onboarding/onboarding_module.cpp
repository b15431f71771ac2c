/*
 * Registers one OnboardingApi on the DioContainer's client, and a factory that builds
 * OnboardingNetworkRepository from that API and the configured base URL.
 */
#include "features/onboarding/onboarding_module.h"

#include "features/onboarding/data/onboarding_api.h"
#include "features/onboarding/data/onboarding_network_repository.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"
#include "foundation/environment/app_config.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // DioContainer is looked up now, at registration; the repository's dependencies are looked up
    // only when its factory runs.
    l.registerSingleton<OnboardingApi>(std::make_shared<OnboardingApi>(l.ref<DioContainer>().client()));
    l.registerFactory<OnboardingRepository>([]() -> std::shared_ptr<OnboardingRepository> {
        return std::make_shared<OnboardingNetworkRepository>(locator().get<OnboardingApi>(),
                                                             locator().ref<AppConfig>().baseUrl());
    });
}
} // namespace

const FeatureModule onboardingModule{
    .name = "onboarding",
    .registerServices = registerServices,
};
