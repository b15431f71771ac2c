#pragma once
// Aurora OS camera adapter, the parts that do not need the native service: camera descriptions
// from the service's answers, the taken picture's bytes, and the viewfinder's geometry.

#include "libs/camera_aurora/camera_state.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QVariant>

enum class CameraLensDirection { front, back, external };

struct CameraDescription {
    QString name;
    CameraLensDirection lensDirection = CameraLensDirection::external;
    int sensorOrientation = 0;
    bool operator==(const CameraDescription&) const = default;
};

namespace CameraAurora {
// Back when the part after the first ":" contains "rear", front when it contains "front", else
// external. Throws CameraException when the id has no ":".
CameraLensDirection lensDirectionOf(const QString& id);
CameraDescription describe(const QVariantMap& camera);
// The "availableCameras" answer: a list of maps; an absent answer is an empty list.
QList<CameraDescription> availableCameras(const QVariant& answer);
// The "takePicture" answer (Base64 text) decoded. Empty: CameraException("nv12", "Empty image
// data!"); absent or not a text: CameraException("takePicture", ...).
QByteArray decodePicture(const QVariant& answer);
// Sizes passed to the service: nearest integer, halves away from zero.
int roundSize(double v);
} // namespace CameraAurora

namespace CameraViewfinderGeometry {
// 0 for 0, 1 for 90, 2 for 180, 3 for anything else.
int turnsOf(int degrees);
// Mount turns minus display turns; a front camera adds the display turns. May be negative.
int quarterTurns(const CameraState& state);
// Frame height / width for even turns, width / height for odd ones.
double aspectRatio(const CameraState& state, int quarterTurns);
// The box inside a width x height viewfinder; empty when the state has no picture to show.
QSizeF boxSize(const CameraState& state, double width, double height);
// Whether there is a frame to show (no error, a texture and non-zero sizes).
bool showsFrame(const CameraState& state);
} // namespace CameraViewfinderGeometry
