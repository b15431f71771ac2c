#pragma once
// The image picker of this platform for the OSAGO photos: the camera through the app's camera
// interface (a camera page over CameraDevice) and, as gallery, a file dialog. Every picked image
// is turned upright by its EXIF orientation, scaled down to fit the largest size and written as a
// JPEG file (owner-only), whose path is returned; decoding, scaling and encoding run on a worker
// thread. Camera failures (access refused included) and files over maxFileBytes are reported to
// the customer as a snack bar; a failed or unreadable gallery file is not.

#include "features/osago/domain/osago_image_picker.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class CameraDevice;
class QThreadPool;
class StackRouter;

class OSAGOPlatformImagePicker : public OSAGOImagePicker {
public:
    // A photo's bytes; none when the customer closes the camera. Throws CameraException.
    using CameraShot = std::function<QCoro::Task<std::optional<QByteArray>>()>;
    // A chosen file's path; none when the customer cancels.
    using FileChoice = std::function<QCoro::Task<std::optional<QString>>()>;
    // title, subtitle of the snack bar.
    using FailureReport = std::function<void(const QString&, const QString&)>;
    using CameraFactory = std::function<std::unique_ptr<CameraDevice>()>;

    OSAGOPlatformImagePicker(CameraShot camera, FileChoice gallery, QString outputDir, FailureReport report = {});

    // The picker the app uses: the camera page on the root router (asked at each shot), the file
    // dialog, the cache folder.
    static std::shared_ptr<OSAGOPlatformImagePicker> forThisPlatform(std::function<StackRouter*()> rootRouter);
    // The camera page pushed on the router, over cameras made by the factory (Qt Multimedia when empty).
    static CameraShot cameraPageOn(std::function<StackRouter*()> router, CameraFactory cameras = {});
    // The file dialog in the window's overlay.
    static FileChoice fileDialog();
    // The error snack bar.
    static void showFailure(const QString& title, const QString& subtitle);

    QCoro::Task<std::optional<QString>> pickImage(OSAGOImageSource source, int maxWidth, int maxHeight) override;
    // Deletes a picked file of this picker's own folder.
    void discard(const QString& path) override;
    // Where the image work runs (the global pool unless a test gives its own).
    void setWorkerPool(QThreadPool* pool) { m_pool = pool; }

    // The image upright (EXIF orientation applied), scaled to fit maxWidth x maxHeight keeping
    // its proportions (never enlarged), as JPEG. Throws std::runtime_error for bytes that are no image.
    static QByteArray prepareImage(const QByteArray& bytes, int maxWidth, int maxHeight);

    const QString& outputDir() const { return m_outputDir; }

private:
    static QString writeOutput(const QString& outputDir, const QByteArray& jpeg);

    CameraShot m_camera;
    FileChoice m_gallery;
    QString m_outputDir;
    FailureReport m_report;
    QThreadPool* m_pool = nullptr;
};
