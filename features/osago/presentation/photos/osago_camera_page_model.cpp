/*
 * Runs one camera session for a page: start initializes the device once, shot takes a single
 * picture, and finish emits finished with the bytes, an error map, or an empty variant on cancel.
 * m_finished is the latch they share: once a result is out, later shots, cancels and failures do
 * nothing. pictureOf turns that result back into bytes, nothing, or a thrown CameraException.
 */
#include "features/osago/presentation/photos/osago_camera_page_model.h"

#include "libs/camera_aurora/camera_exception.h"

#include <QPointer>

namespace {
const QString kBytes = QStringLiteral("bytes");
const QString kErrorCode = QStringLiteral("errorCode");
const QString kError = QStringLiteral("error");
} // namespace

OSAGOCameraPageModel::OSAGOCameraPageModel(std::unique_ptr<CameraDevice> camera, QObject* parent)
    : QObject(parent), m_camera(std::move(camera)) {}

// The coroutine's task is dropped here, so QML learns how it went only through changed and
// finished.
void OSAGOCameraPageModel::startCamera() {
    auto t = start();
    Q_UNUSED(t);
}

void OSAGOCameraPageModel::takeShot() {
    auto t = shot();
    Q_UNUSED(t);
}

void OSAGOCameraPageModel::attachPreview(QObject* videoOutput) {
    if (m_camera) m_camera->setPreviewOutput(videoOutput);
}

void OSAGOCameraPageModel::cancel() { finish(QVariant()); }

void OSAGOCameraPageModel::finish(const QVariant& result) {
    // The latch means a cancel after a shot, or a second failure, changes nothing: the page closes
    // with the first result.
    if (m_finished) return;
    m_finished = true;
    emit finished(result);
}

void OSAGOCameraPageModel::fail(const QString& code, const QString& description) {
    finish(QVariantMap{{kErrorCode, code}, {kError, description}});
}

QCoro::Task<> OSAGOCameraPageModel::start() {
    // A second start does nothing; without a device the page ends at once with a CameraUnavailable
    // error.
    if (m_started || !m_camera) {
        if (!m_camera) fail(QStringLiteral("CameraUnavailable"), QStringLiteral("no camera"));
        co_return;
    }
    m_started = true;
    // The model lives in the page's scope and can be deleted while initialize is awaited, so self
    // is checked after resuming before any member is touched.
    QPointer<OSAGOCameraPageModel> self(this);
    std::optional<CameraException> failure;
    try {
        auto init = m_camera->initialize();
        co_await init;
    } catch (const CameraException& e) {
        failure = e;
    } catch (const std::exception& e) {
        failure = CameraException(QStringLiteral("CameraUnavailable"), QString::fromUtf8(e.what()));
    }
    if (!self) co_return;
    if (failure) {
        fail(failure->code(), failure->description());
        co_return;
    }
    // A camera without flash control may throw here; the session goes on either way.
    try {
        m_camera->setFlashModeOff();
    } catch (...) {
        // no flash control here
    }
    // Read from the device rather than set to true, so a device that reports itself still
    // uninitialized keeps shots blocked.
    m_initialized = m_camera->isInitialized();
    emit changed();
}

QCoro::Task<> OSAGOCameraPageModel::shot() {
    // Busy blocks a second shot while one is in flight; m_finished blocks shots once the page has
    // its result.
    if (!m_camera || !m_initialized || m_busy || m_finished) co_return;
    QPointer<OSAGOCameraPageModel> self(this);
    m_busy = true;
    emit changed();
    std::optional<CapturedPicture> picture;
    std::optional<CameraException> failure;
    try {
        auto take = m_camera->takePicture();
        picture = co_await take;
    } catch (const CameraException& e) {
        failure = e;
    } catch (const std::exception& e) {
        failure = CameraException(QStringLiteral("takePicture"), QString::fromUtf8(e.what()));
    }
    if (!self) co_return;
    m_busy = false;
    emit changed();
    // Without a caught failure the awaited picture was assigned; an empty one still ends the page
    // as a failed shot.
    if (failure) fail(failure->code(), failure->description());
    else if (picture->bytes.isEmpty()) fail(QStringLiteral("takePicture"), QStringLiteral("empty picture"));
    else finish(QVariantMap{{kBytes, picture->bytes}});
}

std::optional<QByteArray> OSAGOCameraPageModel::pictureOf(const QVariant& pageResult) {
    const QVariantMap map = pageResult.toMap();
    // An error code wins even if bytes are present; the empty QVariant that cancel() sends maps to
    // no entries and so to nullopt.
    if (map.contains(kErrorCode))
        throw CameraException(map.value(kErrorCode).toString(), map.value(kError).toString());
    if (map.contains(kBytes)) return map.value(kBytes).toByteArray();
    return std::nullopt;
}

#include "moc_osago_camera_page_model.cpp"
