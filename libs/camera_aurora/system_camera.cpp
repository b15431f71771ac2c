/*
 * Makes the camera through a factory function resolved from a separate library that is loaded
 * once. When that load fails, every camera made is an UnavailableCamera that fails on start with
 * the loader's error text.
 */
#include "libs/camera_aurora/system_camera.h"

#include "libs/base/library_beside_core.h"
#include "libs/camera_aurora/camera_exception.h"

namespace {
using Make = CameraDevice* (*)();

struct CameraLibrary {
    Make make = nullptr;
    QString error;
};

const CameraLibrary& cameraLibrary() {
    // A function-local static is initialised once, on first use, so a failed load is remembered
    // and never retried in this process.
    static const CameraLibrary library = [] {
        CameraLibrary l;
        l.make = reinterpret_cast<Make>(
            resolveBesideCore(QStringLiteral("libmarlevo_qt_multimedia_camera.so"), "marlevo_make_camera", &l.error));
        if (!l.make) qWarning("Camera: camera library not loaded: %s", qPrintable(l.error));
        return l;
    }();
    return library;
}

// Stands in for the camera when its library is missing: the page reports the failure as it
// would any camera that does not start.
class UnavailableCamera : public CameraDevice {
public:
    explicit UnavailableCamera(QString reason) : m_reason(std::move(reason)) {}
    QCoro::Task<> initialize() override {
        throw CameraException(QStringLiteral("CameraUnavailable"), m_reason);
        // The co_return makes this a coroutine, so the exception surfaces when the task is
        // awaited, not at the call.
        co_return;
    }
    bool isInitialized() const override { return false; }
    bool isTakingPicture() const override { return false; }
    QCoro::Task<CapturedPicture> takePicture() override {
        throw CameraException(QStringLiteral("takePicture"), m_reason);
        co_return CapturedPicture{};
    }
    double aspectRatio() const override { return 1.0; }
    void setFlashModeOff() override {
        throw CameraException(QStringLiteral("setFlashMode"), QStringLiteral("Flash control is not available"));
    }

private:
    QString m_reason;
};
} // namespace

std::unique_ptr<CameraDevice> makeSystemCamera() {
    const CameraLibrary& library = cameraLibrary();
    if (!library.make) return std::make_unique<UnavailableCamera>(library.error);
    // The factory returns an object made with new, and the unique_ptr takes ownership of it.
    return std::unique_ptr<CameraDevice>(library.make());
}
