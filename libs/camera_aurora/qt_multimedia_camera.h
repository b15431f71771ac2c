#pragma once
// The camera over Qt Multimedia: the rear camera of the system (else its default one), photos as
// JPEG bytes.

#include "libs/camera_aurora/camera_device.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>

#include <memory>

struct CameraChoice {
    QByteArray id;
    QCameraDevice::Position position = QCameraDevice::UnspecifiedPosition;
};
// The id of the first rear camera; without one the default camera, else the first. Empty for none.
QByteArray chooseRearCamera(const QList<CameraChoice>& cameras, const QByteArray& defaultId);

class QtMultimediaCamera : public CameraDevice {
    Q_OBJECT
public:
    explicit QtMultimediaCamera(QObject* parent = nullptr);
    ~QtMultimediaCamera() override;

    QCoro::Task<> initialize() override;
    bool isInitialized() const override { return m_initialized; }
    bool isTakingPicture() const override { return m_taking; }
    QCoro::Task<CapturedPicture> takePicture() override;
    double aspectRatio() const override;
    void setFlashModeOff() override;
    void setPreviewOutput(QObject* videoOutput) override;

private:
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_capture;
    QMediaCaptureSession m_session;
    bool m_initialized = false;
    bool m_taking = false;
};
