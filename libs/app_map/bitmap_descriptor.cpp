/*
 * Picks the asset variant for a device pixel ratio, reads it from the Qt resources and keeps its
 * path for QML.
 */
#include "libs/app_map/bitmap_descriptor.h"

#include <QFileInfo>

#include <cmath>
#include <stdexcept>

BitmapDescriptor BitmapDescriptor::fromAssetImage(double devicePixelRatio, const QString& assetName) {
    const QFileInfo info(assetName);
    QString chosen = assetName;
    // Nearest shipped variant at or above the ratio, as asset bundles resolve them.
    for (int ratio = int(std::ceil(devicePixelRatio)); ratio >= 2; --ratio) {
        const QString variant = info.path() + QStringLiteral("/%1.0x/").arg(ratio) + info.fileName();
        if (QFileInfo::exists(QStringLiteral(":/") + variant)) {
            chosen = variant;
            break;
        }
    }
    QImage image(QStringLiteral(":/") + chosen);
    if (image.isNull()) throw std::runtime_error("marker picture cannot be read: " + assetName.toStdString());
    BitmapDescriptor d;
    d.m_asset = chosen;
    d.m_image = std::move(image);
    return d;
}

QUrl BitmapDescriptor::url() const { return isDefault() ? QUrl() : QUrl(QStringLiteral("qrc:/") + m_asset); }
