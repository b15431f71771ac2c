#pragma once
// The camera page's own state: the camera, the initialised / access-denied / gallery flags and the
// current picture. The page only shows it and calls its operations.

#include "features/scan_document/domain/scan_document_type.h"
#include "libs/camera_aurora/camera_device.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class Clock;
class ScanDocumentCubit;
class ScanPhotoStore;

// Takes a picture and writes it to the photo store; none when the camera is not ready, is busy,
// or anything fails (the reason goes to the debug output).
QCoro::Task<std::optional<QString>> takeImageFile(CameraDevice& camera, std::shared_ptr<ScanPhotoStore> store,
                                                 Clock& clock);
// Writes the picture under a generated name ("<ms>.jpg", or ".mp4" for "video/mp4") in the store.
QString writeToFile(ScanPhotoStore& store, const CapturedPicture& picture, qint64 msSinceEpoch);

class ScanDocumentCameraModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the scanner wrapper")
    Q_PROPERTY(bool initialized READ initialized NOTIFY changed)
    Q_PROPERTY(bool accessDenied READ accessDenied NOTIFY changed)
    Q_PROPERTY(bool gallery READ gallery NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    Q_PROPERTY(QUrl pictureUrl READ pictureUrl NOTIFY changed)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY changed)
    Q_PROPERTY(QObject* camera READ cameraObject CONSTANT)
public:
    ScanDocumentCameraModel(ScanDocumentCubit* cubit, QList<ScanDocumentType> types, std::unique_ptr<CameraDevice> camera,
                            std::shared_ptr<ScanPhotoStore> store, Clock& clock, QObject* parent = nullptr);
    ~ScanDocumentCameraModel() override;

    bool initialized() const { return m_initialized; }
    bool accessDenied() const { return m_accessDenied; }
    bool gallery() const { return m_gallery; }
    QString picture() const { return m_picture.value_or(QString()); }
    QUrl pictureUrl() const;
    double aspectRatio() const;
    CameraDevice* camera() const { return m_camera.get(); }
    QObject* cameraObject() const { return m_camera.get(); }

    // Starts the camera once; completes when it is initialised or failed.
    QCoro::Task<> start();
    Q_INVOKABLE void startCamera();
    QCoro::Task<> shot();
    Q_INVOKABLE void takeShot();
    // A picture chosen in the gallery (never removed by the scanner); empty chooses nothing.
    Q_INVOKABLE void setFileFromGallery(const QString& path);
    // Drops the picture; the preview returns.
    Q_INVOKABLE void dropPicture();
    // Sends the picture for recognition and closes the page.
    Q_INVOKABLE void recognize();
    // Shows the live picture in a QML VideoOutput.
    Q_INVOKABLE void attachPreview(QObject* videoOutput) { if (m_camera) m_camera->setPreviewOutput(videoOutput); }
    // The close button and the back action: the row returns to closed.
    Q_INVOKABLE void close();

signals:
    void changed();
    // The page should go away now.
    void closeRequested();

private:
    void discardPicture();

    QPointer<ScanDocumentCubit> m_cubit;
    QList<ScanDocumentType> m_types;
    std::unique_ptr<CameraDevice> m_camera;
    std::shared_ptr<ScanPhotoStore> m_store;
    Clock& m_clock;
    bool m_started = false;
    bool m_initialized = false;
    bool m_accessDenied = false;
    bool m_gallery = false;
    bool m_closed = false;
    std::optional<QString> m_picture;
};
