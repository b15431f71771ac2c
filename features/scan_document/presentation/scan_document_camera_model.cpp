/*
 * Holds the camera page's state and runs its operations: start the camera once, take a shot into
 * the photo store, or accept a gallery path. recognize hands the picture to the cubit, and close
 * sends the cubit back to closed. m_closed is set by recognize and close, and every later
 * operation and the destructor check it. While the model holds a store-written picture, it removes
 * that file whenever the picture is replaced, dropped or abandoned. recognize clears the picture
 * first, so the cubit removes the file after the upload instead.
 */
#include "features/scan_document/presentation/scan_document_camera_model.h"

#include "libs/base/clock.h"
#include "features/scan_document/data/scan_photo_store.h"
#include "features/scan_document/domain/scan_document_cubit.h"
#include "libs/camera_aurora/camera_exception.h"

#include <QDebug>
#include <QUrl>

QString writeToFile(ScanPhotoStore& store, const CapturedPicture& picture, qint64 msSinceEpoch) {
    // The camera's own name is not used: a generated one cannot step out of the store.
    const QString suffix = picture.mimeType == QLatin1String("video/mp4") ? QStringLiteral("mp4") : QStringLiteral("jpg");
    return store.write(picture.bytes, msSinceEpoch, suffix);
}

QCoro::Task<std::optional<QString>> takeImageFile(CameraDevice& camera, std::shared_ptr<ScanPhotoStore> store,
                                                 Clock& clock) {
    // A camera that is not ready or is already taking a picture gives none without trying.
    if (!camera.isInitialized() || camera.isTakingPicture()) co_return std::optional<QString>();
    std::optional<CapturedPicture> picture;
    try {
        auto take = camera.takePicture();
        // Exceptions from the capture are only logged, and the result stays empty.
        picture = co_await std::move(take);
    } catch (const std::exception& e) {
        qDebug() << e.what();
    }
    if (!picture) co_return std::optional<QString>();
    try {
        // The write can throw, for example when the file cannot be written. That is logged too and
        // gives none.
        co_return std::optional<QString>(writeToFile(*store, *picture, clock.now().toMSecsSinceEpoch()));
    } catch (const std::exception& e) {
        qDebug() << e.what();
    }
    co_return std::optional<QString>();
}

ScanDocumentCameraModel::ScanDocumentCameraModel(ScanDocumentCubit* cubit, QList<ScanDocumentType> types,
                                                 std::unique_ptr<CameraDevice> camera,
                                                 std::shared_ptr<ScanPhotoStore> store, Clock& clock, QObject* parent)
    : QObject(parent), m_cubit(cubit), m_types(std::move(types)), m_camera(std::move(camera)),
      m_store(std::move(store)), m_clock(clock) {}

// The store removes only its own files, so a gallery pick survives this. After recognize the
// picture is already cleared and m_closed is set, so neither the file nor the cubit row is
// touched.
ScanDocumentCameraModel::~ScanDocumentCameraModel() {
    discardPicture();
    // The page went without the close button (back action, the router): the row is closed too.
    if (!m_closed && m_cubit) m_cubit->closeCamera();
}

QUrl ScanDocumentCameraModel::pictureUrl() const {
    // With no picture this is an empty QUrl.
    return m_picture ? QUrl::fromLocalFile(*m_picture) : QUrl();
}

// Without a camera the ratio is 1.0.
double ScanDocumentCameraModel::aspectRatio() const { return m_camera ? m_camera->aspectRatio() : 1.0; }

void ScanDocumentCameraModel::startCamera() {
    // The task is not kept, and its progress shows up only through changed and closeRequested.
    auto t = start();
    Q_UNUSED(t);
}

QCoro::Task<> ScanDocumentCameraModel::start() {
    // m_started makes later calls return at once, even when the first start failed.
    if (m_started || !m_camera) co_return;
    m_started = true;
    QPointer<ScanDocumentCameraModel> self(this);
    std::optional<QString> errorCode;
    // A CameraException gives its code. Any other exception gives an empty code, which counts as a
    // failure that is not access denied.
    try {
        auto init = m_camera->initialize();
        co_await std::move(init);
    } catch (const CameraException& e) {
        errorCode = e.code();
    } catch (const std::exception&) {
        errorCode = QString();
    }
    // The QPointer detects a model destroyed during initialisation. In that case, or after close,
    // nothing more is read or emitted.
    if (!self || m_closed) co_return;
    try {
        m_camera->setFlashModeOff();
    } catch (...) {
        // No flash control on this platform.
    }
    // This is read from the camera itself, so it can be false even without an error.
    m_initialized = m_camera->isInitialized();
    if (errorCode && *errorCode == kCameraAccessDenied) m_accessDenied = true;
    emit changed();
    // Any other start failure closes the page; the row is returned to closed with it.
    if (errorCode && *errorCode != kCameraAccessDenied) close();
}

void ScanDocumentCameraModel::takeShot() {
    auto t = shot();
    Q_UNUSED(t);
}

QCoro::Task<> ScanDocumentCameraModel::shot() {
    // There is no second shot while a picture is shown, and none at all after access was denied.
    if (!m_camera || m_accessDenied || m_picture) co_return;
    QPointer<ScanDocumentCameraModel> self(this);
    // The store is copied locally because the member cannot be reached if the model is destroyed
    // during the capture.
    std::shared_ptr<ScanPhotoStore> store = m_store;
    auto take = takeImageFile(*m_camera, store, m_clock);
    std::optional<QString> file = co_await std::move(take);
    // A shot that finishes after the page went away would leave an orphan file, so it is removed
    // here.
    if (!self || m_closed) {
        if (file) store->discard(*file);
        co_return;
    }
    if (!file) co_return;
    m_picture = file;
    emit changed();
}

void ScanDocumentCameraModel::setFileFromGallery(const QString& path) {
    if (path.isEmpty() || m_closed) return;
    // A store-written shot shown before is removed first. The gallery file itself is never
    // removed, because the store does not own it.
    discardPicture();
    m_picture = path;
    // Nothing here or in dropPicture sets this back to false.
    m_gallery = true;
    emit changed();
}

void ScanDocumentCameraModel::dropPicture() {
    // Without a picture nothing changes and no signal is sent.
    if (!m_picture) return;
    discardPicture();
    emit changed();
}

void ScanDocumentCameraModel::recognize() {
    if (!m_picture || m_closed) return;
    const QString file = *m_picture;
    // The holder owns the file from here and removes it after the upload.
    m_picture.reset();
    // With m_closed set, a later close or the destructor does not call closeCamera, which would
    // replace the cubit's waiting state.
    m_closed = true;
    emit closeRequested();
    if (m_cubit) {
        // This calls the coroutine overload. The QString converts to the optional path, and the
        // task is not kept.
        auto t = m_cubit->sendScanDocument(file, m_types);
        Q_UNUSED(t);
    }
}

void ScanDocumentCameraModel::close() {
    // The guard makes the call idempotent, so the close button followed by the destructor closes
    // the cubit row only once.
    if (m_closed) return;
    m_closed = true;
    discardPicture();
    emit closeRequested();
    if (m_cubit) m_cubit->closeCamera();
}

void ScanDocumentCameraModel::discardPicture() {
    // The picture is cleared even without a store. Removal happens only when the store owns the
    // path.
    if (m_picture && m_store) m_store->discard(*m_picture);
    m_picture.reset();
}

#include "moc_scan_document_camera_model.cpp"
