/*
 * Builds a CameraState from the service's map key by key, so only keys that are present overwrite
 * the defaults, and renders a state as one line of text.
 */
#include "libs/camera_aurora/camera_state.h"

CameraState CameraState::fromMap(const QVariantMap& map) {
    CameraState s;
    if (map.contains(QStringLiteral("id"))) s.id = map.value(QStringLiteral("id")).toString();
    // A value that is present but not numeric converts to 0, not to the -1 that marks no texture,
    // so showsFrame then treats it as a texture.
    if (map.contains(QStringLiteral("textureId"))) s.textureId = map.value(QStringLiteral("textureId")).toLongLong();
    if (map.contains(QStringLiteral("width"))) s.width = map.value(QStringLiteral("width")).toDouble();
    if (map.contains(QStringLiteral("height"))) s.height = map.value(QStringLiteral("height")).toDouble();
    if (map.contains(QStringLiteral("mountAngle"))) s.mountAngle = map.value(QStringLiteral("mountAngle")).toInt();
    if (map.contains(QStringLiteral("rotationDisplay"))) s.rotationDisplay = map.value(QStringLiteral("rotationDisplay")).toInt();
    if (map.contains(QStringLiteral("error"))) s.error = map.value(QStringLiteral("error")).toString();
    return s;
}

QString CameraState::text() const {
    // Numbers use QString::number's default form, so a width prints as 1920 or 1920.5 rather than
    // with fixed decimals.
    return QStringLiteral("{id: ") + id + QStringLiteral(", textureId: ") + QString::number(textureId)
         + QStringLiteral(", width: ") + QString::number(width) + QStringLiteral(", height: ") + QString::number(height)
         + QStringLiteral(", mountAngle: ") + QString::number(mountAngle) + QStringLiteral(", rotationDisplay: ")
         + QString::number(rotationDisplay) + QStringLiteral(", error: ") + error + '}';
}
