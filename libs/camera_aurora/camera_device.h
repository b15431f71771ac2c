#pragma once
// The one camera interface of the app: start, take a picture, stop. Qt Multimedia serves it on
// this platform; tests use a fake.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

struct CapturedPicture {
    QByteArray bytes;
    QString name;       // empty when the camera gives none
    QString mimeType;   // "image/jpeg" for photos
};

class CameraDevice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Throws CameraException; the code "CameraAccessDenied" when the user refused the camera.
    virtual QCoro::Task<> initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isTakingPicture() const = 0;
    // Throws CameraException when no picture could be taken.
    virtual QCoro::Task<CapturedPicture> takePicture() = 0;
    // Frame width / height of the preview (1 when unknown).
    virtual double aspectRatio() const = 0;
    // Throws CameraException when the camera has no flash control.
    virtual void setFlashModeOff() = 0;
    // Connects the live preview to a QML VideoOutput (its videoSink); no-op without a preview.
    virtual void setPreviewOutput(QObject* videoOutput) { Q_UNUSED(videoOutput); }

signals:
    void stateChanged();
};
