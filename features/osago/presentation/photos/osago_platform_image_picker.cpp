/*
 * Picks one image for the OSAGO photos and leaves it as a JPEG file in a private cache folder. The
 * camera path pushes a camera page and reads its result through OSAGOCameraPageModel::pictureOf.
 * The gallery path opens a file dialog in the overlay. Both paths go through a size check, then
 * prepareImage and writeOutput on a worker pool. Camera failures and oversized files reach the
 * customer through the report callback. Only the newest pick file is kept in the folder, and
 * discard deletes nothing outside it.
 */
#include "features/osago/presentation/photos/osago_platform_image_picker.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/route_page.h"
#include "features/osago/presentation/photos/osago_camera_page_model.h"
#include "libs/camera_aurora/camera_exception.h"
#include "libs/camera_aurora/system_camera.h"
#include "foundation/utils/background_task.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

namespace {
const QUrl kCameraPage(QStringLiteral("qrc:/Marlevo/features/osago/presentation/photos/OSAGOCameraPage.qml"));
const QUrl kGalleryDialog(QStringLiteral("qrc:/Marlevo/features/osago/presentation/photos/OSAGOGalleryDialog.qml"));
// Every output file starts with this prefix, so writeOutput can find and delete the earlier picks.
const QString kPickPrefix = QStringLiteral("pick_");

QCoro::Task<std::optional<QByteArray>> noCameraPage() {
    throw CameraException(QStringLiteral("CameraUnavailable"), QStringLiteral("no page to show the camera on"));
    // This co_return makes the function a coroutine, so the throw is stored in the returned task
    // and comes out where the task is awaited, not at the call.
    co_return std::nullopt;
}

// The picture the camera page ended with.
QCoro::Task<std::optional<QByteArray>> pictureOf(QCoro::Task<QVariant> opened) {
    // The task is taken by value, so the page's task lives in this coroutine frame until the page
    // ends; a failure result throws out of pictureOf into the caller's co_await.
    const QVariant result = co_await opened;
    co_return OSAGOCameraPageModel::pictureOf(result);
}
} // namespace

OSAGOPlatformImagePicker::OSAGOPlatformImagePicker(CameraShot camera, FileChoice gallery, QString outputDir,
                                                   FailureReport report)
    : m_camera(std::move(camera)), m_gallery(std::move(gallery)), m_outputDir(std::move(outputDir)),
      m_report(report ? std::move(report) : FailureReport(&OSAGOPlatformImagePicker::showFailure)) {}

std::shared_ptr<OSAGOPlatformImagePicker> OSAGOPlatformImagePicker::forThisPlatform(std::function<StackRouter*()> rootRouter) {
    // The cache location with a subfolder of its own; discard relies on this folder to decide what
    // it may delete.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/osago_picks");
    return std::make_shared<OSAGOPlatformImagePicker>(cameraPageOn(std::move(rootRouter)), fileDialog(), dir);
}

void OSAGOPlatformImagePicker::showFailure(const QString& title, const QString& subtitle) {
    OverlayService::instance().showError(title, subtitle, 5);
}

OSAGOPlatformImagePicker::CameraShot OSAGOPlatformImagePicker::cameraPageOn(std::function<StackRouter*()> router,
                                                                            CameraFactory cameras) {
    // Without a factory every shot builds a new device through makeSystemCamera.
    if (!cameras) cameras = &makeSystemCamera;
    // Not a coroutine itself: everything it captures is used before the page's task is handed on.
    return [router, cameras]() -> QCoro::Task<std::optional<QByteArray>> {
        // The router is asked again at each shot, so a root router set up after the picker is
        // still found; no router gives a task that throws CameraUnavailable.
        StackRouter* target = router ? router() : nullptr;
        if (!target) return noCameraPage();
        auto opened = target->pushScreen(kCameraPage, [cameras](PageBuildContext& ctx) {
            // The model is parented to the page's scope and goes away with the page; each push
            // gets a fresh device from the factory.
            auto* model = new OSAGOCameraPageModel(cameras(), &ctx.scope);
            QPointer<RoutePage> page(&ctx.page);
            QPointer<RouterBase> router(&ctx.router);
            // The page ends with the model's answer as its result.
            QObject::connect(model, &OSAGOCameraPageModel::finished, model, [page, router](const QVariant& result) {
                auto* stack = qobject_cast<StackRouter*>(router.data());
                // The page or its router may already be gone when the model answers; then the
                // result is dropped.
                if (!page || !stack) return;
                // Only the top page can be popped with a result; a page that is no longer on top
                // is taken out of the stack by identity instead.
                if (stack->topPage() == page) stack->pop(result);
                else stack->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
            });
            // The page's QML reads the model from this property map.
            return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(model)}};
        });
        return pictureOf(std::move(opened));
    };
}

OSAGOPlatformImagePicker::FileChoice OSAGOPlatformImagePicker::fileDialog() {
    return []() -> QCoro::Task<std::optional<QString>> {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        ModalHandle* handle = OverlayService::instance().showDialog(
            QVariant(kGalleryDialog), {{QStringLiteral("folder"), QUrl::fromLocalFile(pictures)}});
        auto closed = OverlayService::result(handle);
        const ModalResult result = co_await closed;
        // A cancel and a non-local URL both give no path, so the caller handles them alike.
        if (result.cancelled) co_return std::optional<QString>();
        const QUrl url(result.value.toString());
        if (!url.isLocalFile()) co_return std::optional<QString>();
        co_return std::optional<QString>(url.toLocalFile());
    };
}

QByteArray OSAGOPlatformImagePicker::prepareImage(const QByteArray& bytes, int maxWidth, int maxHeight) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true); // the camera's EXIF orientation: the photo is stored upright
    // Decoded straight at the size needed: a 48-megapixel photo never exists in memory whole.
    const QSize full = reader.size();
    // An invalid size means the format does not state its size up front; the image is then decoded
    // whole and scaled after reading.
    if (full.isValid()) {
        // The reader scales before it turns the image: a quarter turn swaps the box.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        // For example, an 8000x6000 photo marked as a quarter turn with a 1920x1080 limit uses the
        // box 1080x1920; it decodes to 1080x810 and, once turned, is 810x1080, which fits.
        const QSize box = turned ? QSize(maxHeight, maxWidth) : QSize(maxWidth, maxHeight);
        if (full.width() > box.width() || full.height() > box.height())
            reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull()) throw std::runtime_error("the picked file is no image: " + reader.errorString().toStdString());
    // Catches images whose size was unknown beforehand, or that came out larger than the box;
    // smooth scaling keeps the proportions.
    if (image.width() > maxWidth || image.height() > maxHeight)
        image = image.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: transparent parts become white, not black.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    // Writing into a QByteArray through QBuffer keeps the JPEG in memory; writeOutput does the
    // only disk write.
    if (!writer.write(image)) throw std::runtime_error("the image cannot be written as JPEG");
    return jpeg;
}

QString OSAGOPlatformImagePicker::writeOutput(const QString& outputDir, const QByteArray& jpeg) {
    QDir dir(outputDir);
    // mkpath on "." creates the whole output path when it is missing and succeeds when it already
    // exists.
    if (!dir.mkpath(QStringLiteral("."))) throw std::runtime_error("the picture folder cannot be made");
    // The folder is restricted to its owner, like the files written into it.
    QFile::setPermissions(outputDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Only the last pick is needed (the photo holder keeps its own copy).
    for (const QString& old : dir.entryList({kPickPrefix + QStringLiteral("*.jpg")}, QDir::Files)) dir.remove(old);
    // The name holds the current time in milliseconds, so a new pick never reuses the previous
    // file's name.
    const QString path = dir.filePath(kPickPrefix + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".jpg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("the picture cannot be written");
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner); // a photo of an identity document
    // A short write counts as a failure, so a partial JPEG is never returned as a path.
    if (file.write(jpeg) != jpeg.size()) throw std::runtime_error("the picture cannot be written");
    return path;
}

void OSAGOPlatformImagePicker::discard(const QString& path) {
    // Both paths are made absolute and cleaned before comparing, so "../" cannot reach outside the
    // folder.
    const QString dir = QDir::cleanPath(QFileInfo(m_outputDir).absoluteFilePath());
    // The trailing '/' means only entries inside the folder match, not the folder itself or a
    // sibling such as osago_picks2.
    if (QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(dir + QLatin1Char('/'))) QFile::remove(path);
}

QCoro::Task<std::optional<QString>> OSAGOPlatformImagePicker::pickImage(OSAGOImageSource source, int maxWidth,
                                                                         int maxHeight) {
    // An oversized file is reported to the customer and counts as no pick, not as an error.
    const auto tooLarge = [this] {
        m_report(translate(QStringLiteral("error")), translate(QStringLiteral("osago_photo_too_large")));
        return std::optional<QString>();
    };
    QByteArray bytes;
    QString chosenFile;
    if (source == OSAGOImageSource::camera) {
        std::optional<QByteArray> shot;
        std::optional<CameraException> failure;
        try {
            auto take = m_camera();
            shot = co_await take;
        } catch (const CameraException& e) {
            failure = e;
        }
        // A camera failure is reported here and then rethrown, so the caller sees the exception as
        // well as the snack bar.
        if (failure) {
            if (failure->code() == kCameraAccessDenied)
                m_report(translate(QStringLiteral("camera_disable.title")), translate(QStringLiteral("camera_disable.text")));
            else
                m_report(translate(QStringLiteral("error")), translate(QStringLiteral("osago_camera_failed")));
            throw *failure;
        }
        // No bytes means the customer closed the camera page; nothing is reported.
        if (!shot) co_return std::optional<QString>();
        // Checked before any decoding, so an oversized shot never reaches the worker.
        if (shot->size() > maxFileBytes) co_return tooLarge();
        bytes = *shot;
    } else {
        auto choose = m_gallery();
        const std::optional<QString> chosen = co_await choose;
        if (!chosen) co_return std::optional<QString>();
        const QFileInfo info(*chosen);
        // A chosen file that is not a readable regular file throws without a snack bar.
        if (!info.isFile() || !info.isReadable()) throw std::runtime_error("the chosen file cannot be read");
        // The size is checked from file info here; the worker reads the bytes later.
        if (info.size() > maxFileBytes) co_return tooLarge();
        chosenFile = *chosen;
    }
    // Reading, decoding, scaling and encoding: never on the GUI thread.
    const QString outputDir = m_outputDir;
    // Everything the work needs is copied into the closure, since it runs on another thread and
    // must not read this picker's members.
    auto work = runInBackground(m_pool ? *m_pool : *QThreadPool::globalInstance(),
                                [bytes, chosenFile, outputDir, maxWidth, maxHeight]() -> QString {
        QByteArray input = bytes;
        if (!chosenFile.isEmpty()) {
            QFile file(chosenFile);
            if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the chosen file cannot be read");
            // The file is read again on the worker and may have changed since the check: reading
            // one byte past the limit shows growth, e.g. with a limit of N, reading N+1 bytes
            // means the file is too large now.
            input = file.read(maxFileBytes + 1);
            if (input.size() > maxFileBytes) throw std::runtime_error("the chosen file grew too large");
        }
        return writeOutput(outputDir, prepareImage(input, maxWidth, maxHeight));
    });
    // The path of the new JPEG in the output folder.
    co_return std::optional<QString>(co_await work);
}
