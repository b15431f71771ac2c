#pragma once
// The camera service's state as its map arrives: every key optional, defaults when absent.

#include <QString>
#include <QVariantMap>

struct CameraState {
    QString id;
    qint64 textureId = -1;
    double width = 0;
    double height = 0;
    int mountAngle = 0;
    int rotationDisplay = 0;
    QString error;

    static CameraState fromMap(const QVariantMap& map);
    bool hasError() const { return !error.isEmpty(); }
    QString text() const;
    bool operator==(const CameraState&) const = default;
};
