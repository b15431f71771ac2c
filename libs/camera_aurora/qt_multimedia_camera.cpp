/*
 * Drives a Qt Multimedia camera: initialize picks a device with chooseRearCamera, wires camera and
 * image capture into one session and waits until the camera is active. takePicture then captures
 * one frame and re-encodes it as JPEG, and it refuses to run before initialize has succeeded. Each
 * asynchronous step becomes one awaitable signal through an Outcome that the success signal, the
 * error signal and a ten-second timer race to finish. Members are destroyed in reverse order of
 * declaration, so the session goes before the camera and capture it refers to.
 */
#include "libs/camera_aurora/qt_multimedia_camera.h"

#include "libs/camera_aurora/camera_exception.h"

#include <QBuffer>
#include <QImage>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <qcoro/qcorosignal.h>

#include <chrono>

namespace {
// One outcome of an asynchronous camera step, as a single signal to wait on.
class Outcome : public QObject {
    Q_OBJECT
public:
    bool ok = false;
    QString error;
    QImage image;
    // Only the first call counts: a timeout after success, or a second error, changes nothing and
    // emits nothing.
    void finish(bool success, const QString& message = {}) {
        if (m_done) return;
        m_done = true;
        ok = success;
        error = message;
        emit finished();
    }
signals:
    void finished();
private:
    bool m_done = false;
};

// Maps the platform's error text to the access-denied code by keywords; "access" counts only
// together with the generic camera error.
bool looksDenied(QCamera::Error error, const QString& text) {
    return text.contains(QLatin1String("denied"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("permission"), Qt::CaseInsensitive)
        || (error == QCamera::CameraError && text.contains(QLatin1String("access"), Qt::CaseInsensitive));
}
} // namespace

// Cameras [front A, back B] with default A give B; [front A, unspecified C] with default C give C;
// a default absent from the list falls through to the first camera.
QByteArray chooseRearCamera(const QList<CameraChoice>& cameras, const QByteArray& defaultId) {
    for (const CameraChoice& c : cameras)
        if (c.position == QCameraDevice::BackFace) return c.id;
    for (const CameraChoice& c : cameras)
        if (!defaultId.isEmpty() && c.id == defaultId) return c.id;
    return cameras.isEmpty() ? QByteArray() : cameras.first().id;
}

QtMultimediaCamera::QtMultimediaCamera(QObject* parent) : CameraDevice(parent) {}

QtMultimediaCamera::~QtMultimediaCamera() {
    if (m_camera) m_camera->stop();
}

QCoro::Task<> QtMultimediaCamera::initialize() {
    const auto inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty()) throw CameraException(QStringLiteral("NoCamera"), QStringLiteral("No camera available"));
    QList<CameraChoice> choices;
    for (const QCameraDevice& d : inputs) choices.append({d.id(), d.position()});
    const QByteArray chosen = chooseRearCamera(choices, QMediaDevices::defaultVideoInput().id());
    // chosen always names one of the inputs, since choices were built from them; the first input
    // is only a starting value.
    QCameraDevice device = inputs.first();
    for (const QCameraDevice& d : inputs)
        if (d.id() == chosen) device = d;
    m_camera = std::make_unique<QCamera>(device);
    m_capture = std::make_unique<QImageCapture>();
    m_capture->setQuality(QImageCapture::HighQuality);
    m_session.setCamera(m_camera.get());
    m_session.setImageCapture(m_capture.get());

    // The shared_ptr keeps the Outcome alive across the suspension, and as the context object of
    // the connections and the timer it takes them all down when this call ends, so the raw o in
    // the lambdas is never used after it is gone.
    auto outcome = std::make_shared<Outcome>();
    Outcome* o = outcome.get();
    QObject::connect(m_camera.get(), &QCamera::activeChanged, o, [o](bool active) { if (active) o->finish(true); });
    QObject::connect(m_camera.get(), &QCamera::errorOccurred, o, [o](QCamera::Error e, const QString& text) {
        o->finish(false, looksDenied(e, text) ? kCameraAccessDenied : text);
    });
    QTimer::singleShot(std::chrono::seconds(10), o, [o] { o->finish(false, QStringLiteral("Camera start timed out")); });
    QPointer<QtMultimediaCamera> self(this);
    m_camera->start();
    // When start() leaves the camera already active without error, no later signal is needed, so
    // success is recorded directly instead of waiting.
    if (!m_camera->isActive() || m_camera->error() != QCamera::NoError) {
        auto wait = qCoro(o, &Outcome::finished);
        co_await std::move(wait);
    } else {
        o->finish(true);
    }
    // The object may have been destroyed while this call was suspended; its members must not be
    // touched then.
    if (!self) throw CameraException(QStringLiteral("CameraError"), QStringLiteral("Camera closed"));
    if (!outcome->ok) {
        // Only the access-denied marker keeps its own code; any other text, the timeout included,
        // becomes "CameraError" with that text as description.
        const QString code = outcome->error == kCameraAccessDenied ? kCameraAccessDenied : QStringLiteral("CameraError");
        throw CameraException(code, outcome->error);
    }
    m_initialized = true;
    emit stateChanged();
}

QCoro::Task<CapturedPicture> QtMultimediaCamera::takePicture() {
    if (!m_initialized || !m_capture || !m_capture->isReadyForCapture())
        throw CameraException(QStringLiteral("takePicture"), QStringLiteral("Camera is not ready"));
    m_taking = true;
    auto outcome = std::make_shared<Outcome>();
    Outcome* o = outcome.get();
    QObject::connect(m_capture.get(), &QImageCapture::imageCaptured, o, [o](int, const QImage& image) {
        o->image = image;
        o->finish(true);
    });
    QObject::connect(m_capture.get(), &QImageCapture::errorOccurred, o,
                     [o](int, QImageCapture::Error, const QString& text) { o->finish(false, text); });
    QTimer::singleShot(std::chrono::seconds(10), o, [o] { o->finish(false, QStringLiteral("Capture timed out")); });
    QPointer<QtMultimediaCamera> self(this);
    m_capture->capture();
    auto wait = qCoro(o, &Outcome::finished);
    co_await std::move(wait);
    if (!self) throw CameraException(QStringLiteral("takePicture"), QStringLiteral("Camera closed"));
    m_taking = false;
    if (!outcome->ok || outcome->image.isNull()) throw CameraException(QStringLiteral("takePicture"), outcome->error);
    CapturedPicture picture;
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::WriteOnly);
    // Whatever the camera produced is re-encoded at quality 92; the picture's name stays empty.
    outcome->image.save(&buffer, "JPEG", 92);
    picture.mimeType = QStringLiteral("image/jpeg");
    co_return picture;
}

double QtMultimediaCamera::aspectRatio() const {
    if (!m_camera) return 1.0;
    const QSize r = m_camera->cameraFormat().resolution();
    // A 1920 x 1080 format gives 1.778; no camera, or an invalid resolution, gives 1.
    return r.isValid() && r.height() > 0 ? double(r.width()) / r.height() : 1.0;
}

void QtMultimediaCamera::setFlashModeOff() {
    if (!m_camera || !m_camera->isFlashModeSupported(QCamera::FlashOff))
        throw CameraException(QStringLiteral("setFlashMode"), QStringLiteral("Flash control is not available"));
    m_camera->setFlashMode(QCamera::FlashOff);
}

void QtMultimediaCamera::setPreviewOutput(QObject* videoOutput) { m_session.setVideoOutput(videoOutput); }

#include "qt_multimedia_camera.moc"

#include "moc_qt_multimedia_camera.cpp"

// The core opens this library on the first camera use (libs/camera_aurora/system_camera.h).
extern "C" Q_DECL_EXPORT CameraDevice* marlevo_make_camera() { return new QtMultimediaCamera; }
