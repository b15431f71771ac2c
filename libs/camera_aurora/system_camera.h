#pragma once
// The system camera (Qt Multimedia), made by its own library beside the core: Qt Multimedia and
// the audio libraries it pulls in load with the first camera, not at start.

#include "libs/camera_aurora/camera_device.h"

#include <memory>

// A new camera; when its library cannot be loaded, one whose start fails with "CameraUnavailable".
std::unique_ptr<CameraDevice> makeSystemCamera();
