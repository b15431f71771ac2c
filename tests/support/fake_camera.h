#pragma once
// A camera for machines without one: starts fine, refuses access or fails, as the test says, and
// takes pictures of fixed bytes.

#include "libs/camera_aurora/camera_device.h"

class FakeCamera : public CameraDevice {
    Q_OBJECT
public:
    enum class Start { ok, denied, failed };
    explicit FakeCamera(Start start = Start::ok, QObject* parent = nullptr) : CameraDevice(parent), m_start(start) {}

    QCoro::Task<> initialize() override;
    bool isInitialized() const override { return m_initialized; }
    bool isTakingPicture() const override { return m_taking; }
    QCoro::Task<CapturedPicture> takePicture() override;
    double aspectRatio() const override { return 4.0 / 3.0; }
    void setFlashModeOff() override;

    // What the next shots yield; failShots makes them throw.
    CapturedPicture picture{QByteArray("\xFF\xD8" "fake-jpeg" "\xFF\xD9"), QString(), QStringLiteral("image/jpeg")};
    bool failShots = false;
    int shots = 0;
    int flashOffCalls = 0;

private:
    Start m_start;
    bool m_initialized = false;
    bool m_taking = false;
};

// The scanner's cameras from now on: fake ones whose shots are a small real JPEG picture, which the
// camera page can show before the picture goes for recognition. Returns the picture's bytes, empty
// when it could not be made. setCameraFactory({}) undoes it.
[[nodiscard]] QByteArray useFakeCameraWithPhoto();
