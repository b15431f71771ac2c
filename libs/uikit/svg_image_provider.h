#pragma once
// Renders a vector asset at the requested size (keeping its aspect ratio). With a colour, every
// painted pixel takes that colour while keeping its own opacity ("source-in" composition), so
// transparent parts stay transparent; in the multiply mode each pixel's colour is multiplied by
// the tint instead (white becomes the tint, dark stays dark: drawings keep their inner detail).
// Qt 6.4 has no colour-overlay effect for Image elements.
// Ids: "<path under res/>[?color=aarrggbb[&mode=multiply]]". Only compiled-in resources are read.

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>

class SvgImageProvider : public QQuickImageProvider {
public:
    static constexpr const char* kName = "svg";
    SvgImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // ":/<path>" for a relative asset path; empty for paths that leave the resource tree.
    static QString resourcePath(const QString& assetPath);
    enum class TintMode { sourceIn, multiply };
    static QImage render(const QString& assetPath, const QSize& requestedSize, const QColor& tint = {},
                         TintMode mode = TintMode::sourceIn);
    static QImage tinted(QImage image, const QColor& tint, TintMode mode = TintMode::sourceIn);
};
