/*
 * Registers one JailbreakDetector singleton built over UnavailableRootCheck. Its check throws, so
 * init leaves the flag unset and isRooted reads false.
 */
#include "features/jailbreak_detector/jailbreak_detector_module.h"

#include "features/jailbreak_detector/domain/jailbreak_detector.h"
#include "foundation/di/service_locator.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    l.registerSingleton<JailbreakDetector>(std::make_shared<JailbreakDetector>(std::make_shared<UnavailableRootCheck>()));
}
} // namespace

const FeatureModule jailbreakDetectorModule{
    .name = "jailbreak_detector",
    .registerServices = registerServices,
};
