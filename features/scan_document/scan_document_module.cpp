/*
 * Registers the scanner's repository factory with the service locator.
 */
#include "features/scan_document/scan_document_module.h"

#include "features/scan_document/data/scan_document_network_repository.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    l.registerFactory<ScanDocumentRepository>([]() -> std::shared_ptr<ScanDocumentRepository> {
        // Each run of the factory builds a new network repository over the locator's DioContainer.
        return std::make_shared<ScanDocumentNetworkRepository>(locator().ref<DioContainer>());
    });
}
} // namespace

const FeatureModule scanDocumentModule{
    .name = "scan_document",
    .registerServices = registerServices,
};
