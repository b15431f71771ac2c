#pragma once
// The camera page of the OSAGO photos: starts the camera, takes one photo and ends the page with
// it. The page's result is read by pictureOf: the photo's bytes, nothing when the customer closed
// the page, or the camera's failure (access refused, no camera, a failed shot).

#include "libs/camera_aurora/camera_device.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class OSAGOCameraPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the image picker")
    Q_PROPERTY(bool initialized READ initialized NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit OSAGOCameraPageModel(std::unique_ptr<CameraDevice> camera, QObject* parent = nullptr);

    bool initialized() const { return m_initialized; }
    bool busy() const { return m_busy; }

    QCoro::Task<> start();
    QCoro::Task<> shot();
    Q_INVOKABLE void startCamera();
    Q_INVOKABLE void takeShot();
    Q_INVOKABLE void attachPreview(QObject* videoOutput);
    // The close cross and the back key.
    Q_INVOKABLE void cancel();

    // The page's result as the picker reads it; throws CameraException for a failure.
    static std::optional<QByteArray> pictureOf(const QVariant& pageResult);

signals:
    void changed();
    // The page should close with this result.
    void finished(const QVariant& result);

private:
    void finish(const QVariant& result);
    void fail(const QString& code, const QString& description);

    std::unique_ptr<CameraDevice> m_camera;
    bool m_started = false;
    bool m_initialized = false;
    bool m_busy = false;
    bool m_finished = false;
};
