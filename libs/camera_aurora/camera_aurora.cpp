/*
 * Turns the camera service's answers into plain values (camera descriptions, picture bytes) and
 * works out where the viewfinder's frame sits. availableCameras passes each map through describe,
 * which reads the lens direction out of the id. boxSize combines showsFrame, quarterTurns and
 * aspectRatio.
 */
#include "libs/camera_aurora/camera_aurora.h"

#include "libs/camera_aurora/camera_exception.h"

#include <algorithm>
#include <cmath>

namespace CameraAurora {

CameraLensDirection lensDirectionOf(const QString& id) {
    const qsizetype colon = id.indexOf(QLatin1Char(':'));
    if (colon < 0) throw CameraException(QStringLiteral("availableCameras"), QStringLiteral("Camera id without \":\": ") + id);
    // Only the second part counts, up to the next ":".
    const QString part = id.mid(colon + 1).section(QLatin1Char(':'), 0, 0);
    if (part.contains(QLatin1String("rear"))) return CameraLensDirection::back;
    if (part.contains(QLatin1String("front"))) return CameraLensDirection::front;
    return CameraLensDirection::external;
}

CameraDescription describe(const QVariantMap& camera) {
    CameraDescription d;
    d.name = camera.value(QStringLiteral("id")).toString();
    d.lensDirection = lensDirectionOf(d.name);
    d.sensorOrientation = camera.value(QStringLiteral("mountAngle")).toInt();
    return d;
}

QList<CameraDescription> availableCameras(const QVariant& answer) {
    QList<CameraDescription> out;
    if (!answer.isValid() || answer.isNull()) return out;
    // A non-list answer yields no items; an item without an id has no ":", so lensDirectionOf
    // throws and one bad entry fails the whole list.
    for (const QVariant& c : answer.toList()) out.append(describe(c.toMap()));
    return out;
}

QByteArray decodePicture(const QVariant& answer) {
    if (!answer.isValid() || answer.typeId() != QMetaType::QString)
        throw CameraException(QStringLiteral("takePicture"), QStringLiteral("No image data"));
    const QString text = answer.toString();
    if (text.isEmpty()) throw CameraException(QStringLiteral("nv12"), QStringLiteral("Empty image data!"));
    return QByteArray::fromBase64(text.toLatin1());
}

int roundSize(double v) { return int(std::round(v)); }

} // namespace CameraAurora

namespace CameraViewfinderGeometry {

int turnsOf(int degrees) {
    switch (degrees) {
    case 0: return 0;
    case 90: return 1;
    case 180: return 2;
    default: return 3;
    }
}

int quarterTurns(const CameraState& state) {
    const int mount = turnsOf(state.mountAngle);
    const int display = turnsOf(state.rotationDisplay);
    // For mount 270 and display 90, a rear camera gives 3 - 1 = 2 and a front one 3 + 1 = 4.
    return state.id.contains(QLatin1String("front")) ? mount + display : mount - display;
}

double aspectRatio(const CameraState& state, int quarterTurns) {
    // A negative odd count gives -1 here, not 0, so it is still read as odd.
    return quarterTurns % 2 == 0 ? state.height / state.width : state.width / state.height;
}

bool showsFrame(const CameraState& state) {
    return !state.hasError() && state.textureId != -1 && state.width != 0 && state.height != 0;
}

QSizeF boxSize(const CameraState& state, double width, double height) {
    if (!showsFrame(state)) return {};
    const double r = aspectRatio(state, quarterTurns(state));
    // A 1920 x 1080 frame at one turn gives r ≈ 1.778; in a 400 x 600 viewfinder c ≈ 1067 exceeds
    // 400, so the box is 400 x 225.
    const double c = height * r;
    return QSizeF(std::min(width, c), width < c ? width / r : height);
}

} // namespace CameraViewfinderGeometry
