#include "features/osago/presentation/photos/osago_platform_image_picker.h"

#include "app/localization/localization.h"
#include "app/presentation/modals/overlay_service.h"
#include "app/routing/app_auto_router.h"
#include "app/routing/route_page.h"
#include "di/service_locator.h"
#include "features/osago/presentation/photos/osago_camera_page_model.h"
#include "libs/camera_aurora/camera_exception.h"
#include "libs/camera_aurora/qt_multimedia_camera.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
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
const QString kPickPrefix = QStringLiteral("pick_");
} // namespace

OSAGOPlatformImagePicker::OSAGOPlatformImagePicker(CameraShot camera, FileChoice gallery, QString outputDir,
                                                   FailureReport report)
    : m_camera(std::move(camera)), m_gallery(std::move(gallery)), m_outputDir(std::move(outputDir)),
      m_report(report ? std::move(report) : FailureReport(&OSAGOPlatformImagePicker::showFailure)) {}

std::shared_ptr<OSAGOPlatformImagePicker> OSAGOPlatformImagePicker::forThisPlatform() {
    auto router = []() -> StackRouter* {
        return locator().isRegistered<AppAutoRouter>() ? locator().get<AppAutoRouter>().get() : nullptr;
    };
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/osago_picks");
    return std::make_shared<OSAGOPlatformImagePicker>(cameraPageOn(router), fileDialog(), dir);
}

void OSAGOPlatformImagePicker::showFailure(const QString& title, const QString& subtitle) {
    OverlayService::instance().showError(title, subtitle, 5);
}

OSAGOPlatformImagePicker::CameraShot OSAGOPlatformImagePicker::cameraPageOn(std::function<StackRouter*()> router,
                                                                            CameraFactory cameras) {
    if (!cameras) cameras = [] { return std::make_unique<QtMultimediaCamera>(); };
    return [router, cameras]() -> QCoro::Task<std::optional<QByteArray>> {
        StackRouter* target = router ? router() : nullptr;
        if (!target) throw CameraException(QStringLiteral("CameraUnavailable"), QStringLiteral("no page to show the camera on"));
        auto opened = target->pushScreen(kCameraPage, [cameras](PageBuildContext& ctx) {
            auto* model = new OSAGOCameraPageModel(cameras(), &ctx.scope);
            QPointer<RoutePage> page(&ctx.page);
            QPointer<RouterBase> router(&ctx.router);
            // The page ends with the model's answer as its result.
            QObject::connect(model, &OSAGOCameraPageModel::finished, model, [page, router](const QVariant& result) {
                auto* stack = qobject_cast<StackRouter*>(router.data());
                if (!page || !stack) return;
                if (stack->topPage() == page) stack->pop(result);
                else stack->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
            });
            return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(model)}};
        });
        const QVariant result = co_await opened;
        co_return OSAGOCameraPageModel::pictureOf(result);
    };
}

OSAGOPlatformImagePicker::FileChoice OSAGOPlatformImagePicker::fileDialog() {
    return []() -> QCoro::Task<std::optional<QString>> {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        ModalHandle* handle = OverlayService::instance().showDialog(
            QVariant(kGalleryDialog), {{QStringLiteral("folder"), QUrl::fromLocalFile(pictures)}});
        auto closed = OverlayService::result(handle);
        const ModalResult result = co_await closed;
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
    QImage image = reader.read();
    if (image.isNull()) throw std::runtime_error("the picked file is no image: " + reader.errorString().toStdString());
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
    if (!writer.write(image)) throw std::runtime_error("the image cannot be written as JPEG");
    return jpeg;
}

QString OSAGOPlatformImagePicker::writeOutput(const QByteArray& jpeg) const {
    QDir dir(m_outputDir);
    if (!dir.mkpath(QStringLiteral("."))) throw std::runtime_error("the picture folder cannot be made");
    // Only the last pick is needed (the photo holder keeps its own copy).
    for (const QString& old : dir.entryList({kPickPrefix + QStringLiteral("*.jpg")}, QDir::Files)) dir.remove(old);
    const QString path = dir.filePath(kPickPrefix + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".jpg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
        throw std::runtime_error("the picture cannot be written");
    return path;
}

QCoro::Task<std::optional<QString>> OSAGOPlatformImagePicker::pickImage(OSAGOImageSource source, int maxWidth,
                                                                         int maxHeight) {
    QByteArray bytes;
    if (source == OSAGOImageSource::camera) {
        std::optional<QByteArray> shot;
        std::optional<CameraException> failure;
        try {
            auto take = m_camera();
            shot = co_await take;
        } catch (const CameraException& e) {
            failure = e;
        }
        if (failure) {
            if (failure->code() == kCameraAccessDenied)
                m_report(translate(QStringLiteral("camera_disable.title")), translate(QStringLiteral("camera_disable.text")));
            else
                m_report(translate(QStringLiteral("error")), translate(QStringLiteral("osago_camera_failed")));
            throw *failure;
        }
        if (!shot) co_return std::optional<QString>();
        bytes = *shot;
    } else {
        auto choose = m_gallery();
        const std::optional<QString> chosen = co_await choose;
        if (!chosen) co_return std::optional<QString>();
        QFile file(*chosen);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the chosen file cannot be read");
        bytes = file.readAll();
    }
    co_return std::optional<QString>(writeOutput(prepareImage(bytes, maxWidth, maxHeight)));
}
