#pragma once
// A marker icon: a picture from the app's assets, or the map's default marker.

#include <QImage>
#include <QString>
#include <QUrl>

class BitmapDescriptor {
public:
    // The default marker (drawn by the map itself).
    BitmapDescriptor() = default;
    static BitmapDescriptor defaultMarker() { return {}; }
    // Loads the asset variant for the device pixel ratio ("<dir>/<n>.0x/<file>" when the app ships
    // one, else the asset itself). Throws std::runtime_error when no picture can be read.
    static BitmapDescriptor fromAssetImage(double devicePixelRatio, const QString& assetName);

    bool isDefault() const { return m_asset.isEmpty(); }
    const QString& asset() const { return m_asset; }
    const QImage& image() const { return m_image; }
    // What QML shows: "qrc:/<asset>", empty for the default marker.
    QUrl url() const;

    bool operator==(const BitmapDescriptor& o) const { return m_asset == o.m_asset; }

private:
    QString m_asset;
    QImage m_image;
};
