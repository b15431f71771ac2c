/*
 * Implements FakeCamera's asynchronous steps and installs fake cameras in the scanner. initialize
 * and takePicture each suspend on answerLater before they decide. The Start chosen at construction
 * decides whether initialize throws or marks the camera ready and emits stateChanged.
 * useFakeCameraWithPhoto encodes a small JPEG once and gives the scanner a factory whose cameras
 * all shoot those bytes.
 */
#include "tests/support/fake_camera.h"

#include "features/scan_document/presentation/scan_document_scanner.h"
#include "libs/camera_aurora/camera_exception.h"
#include "tests/support/answer_later.h"

#include <QBuffer>
#include <QImage>

QCoro::Task<> FakeCamera::initialize() {
    co_await test_support::answerLater();
    // Denial throws with kCameraAccessDenied as its code, so callers can tell a refused permission
    // from the generic device failure below.
    if (m_start == Start::denied) throw CameraException(kCameraAccessDenied, QStringLiteral("Access denied"));
    if (m_start == Start::failed) throw CameraException(QStringLiteral("CameraError"), QStringLiteral("No device"));
    m_initialized = true;
    emit stateChanged();
}

QCoro::Task<CapturedPicture> FakeCamera::takePicture() {
    // Counted before suspending, so a shot that later throws is still counted.
    ++shots;
    co_await test_support::answerLater();
    if (failShots) throw CameraException(QStringLiteral("takePicture"), QStringLiteral("Shot failed"));
    co_return CapturedPicture(picture);
}

void FakeCamera::setFlashModeOff() {
    ++flashOffCalls;
    // Like the adapter on Aurora OS: no flash control.
    throw CameraException(QStringLiteral("setFlashMode"), QStringLiteral("Not available"));
}

QByteArray useFakeCameraWithPhoto() {
    QImage shot(40, 30, QImage::Format_RGB32);
    shot.fill(Qt::darkCyan);
    QBuffer jpeg;
    // Either the buffer or the JPEG encoding failing yields empty bytes, and no factory is
    // installed then.
    if (!jpeg.open(QIODevice::WriteOnly) || !shot.save(&jpeg, "JPEG")) return {};
    const QByteArray photo = jpeg.data();
    // The lambda holds its own copy of the bytes, and each call makes a fresh camera.
    ScanDocumentScanner::setCameraFactory([photo] {
        auto camera = std::make_unique<FakeCamera>();
        camera->picture.bytes = photo;
        return camera;
    });
    return photo;
}
