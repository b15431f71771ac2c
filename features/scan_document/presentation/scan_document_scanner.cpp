/*
 * Builds camera page models for QML. It picks the camera from a test factory or the system camera,
 * and the clock from a test override or the system clock. It reuses the cubit's photo store when
 * the cubit has one.
 */
#include "features/scan_document/presentation/scan_document_scanner.h"

#include "libs/base/clock.h"
#include "features/scan_document/data/scan_photo_store.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "features/scan_document/presentation/scan_document_camera_model.h"
#include "libs/camera_aurora/system_camera.h"

namespace {
ScanDocumentScanner::CameraFactory& cameraFactory() {
    // Function-local statics hold the test overrides for the whole process. An empty factory and a
    // null clock mean the real camera and Clock::system().
    static ScanDocumentScanner::CameraFactory f;
    return f;
}
Clock*& scannerClock() {
    static Clock* c = nullptr;
    return c;
}
} // namespace

void ScanDocumentScanner::setCameraFactory(CameraFactory factory) { cameraFactory() = std::move(factory); }
void ScanDocumentScanner::setClock(Clock* clock) { scannerClock() = clock; }

ScanDocumentCameraModel* ScanDocumentScanner::createCameraModel(QObject* cubit, const QVariantList& types, QObject* owner) {
    // An object that is not a ScanDocumentCubit gives a null holder. The model then runs without a
    // cubit and only skips the cubit calls.
    auto* holder = qobject_cast<ScanDocumentCubit*>(cubit);
    std::unique_ptr<CameraDevice> camera = cameraFactory() ? cameraFactory()() : makeSystemCamera();
    std::shared_ptr<ScanPhotoStore> store;
    if (holder && holder->photoStore()) store = holder->photoStoreShared();
    // Without the holder's store, a fresh store over the default folder is used, so the cubit
    // cannot remove that shot after upload.
    if (!store) store = std::make_shared<ScanPhotoStore>();
    Clock& clock = scannerClock() ? *scannerClock() : Clock::system();
    // The raw pointer is parented to owner, which destroys it with the page.
    return new ScanDocumentCameraModel(holder, scanDocumentTypesFromVariant(types), std::move(camera), store, clock, owner);
}

#include "moc_scan_document_scanner.cpp"
