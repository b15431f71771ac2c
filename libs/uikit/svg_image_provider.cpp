/*
 * Serves SVG assets from the resources as QML images, rendered at the requested size and
 * optionally tinted. requestImage splits the id into path and query, render rasterises the file,
 * and tinted recolours the pixels. Any unusable path, file or size yields a null image.
 */
#include "libs/uikit/svg_image_provider.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

QString SvgImageProvider::resourcePath(const QString& assetPath) {
    QString path = assetPath;
    while (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char(':'))) path.remove(0, 1);
    if (path.isEmpty() || path.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return {};
    return QStringLiteral(":/") + path;
}

QImage SvgImageProvider::tinted(QImage image, const QColor& tint, TintMode mode) {
    // An invalid colour, such as when no colour was given, leaves the picture untouched.
    if (!tint.isValid() || image.isNull()) return image;
    // The loops below read each scanline as 32-bit premultiplied pixels, so the format is forced
    // first.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (mode == TintMode::multiply) {
        // Premultiplied channels times the tint's channels: coverage scales with the tint's alpha.
        const int tr = tint.red(), tg = tint.green(), tb = tint.blue(), ta = tint.alpha();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = line[x];
                // Pixel (200, 100, 50, 255) with tint (255, 0, 0, 128) gives red 200*255*128/65025
                // = 100, green and blue 0, and alpha 128.
                line[x] = qRgba(qRed(c) * tr * ta / (255 * 255), qGreen(c) * tg * ta / (255 * 255),
                                qBlue(c) * tb * ta / (255 * 255), qAlpha(c) * ta / 255);
            }
        }
        return image;
    }
    QPainter p(&image);
    // SourceIn keeps the picture's alpha and replaces every colour with the tint.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), tint);
    return image;
}

QImage SvgImageProvider::render(const QString& assetPath, const QSize& requestedSize, const QColor& tint, TintMode mode) {
    const QString file = resourcePath(assetPath);
    if (file.isEmpty() || !QFile::exists(file)) return {};
    QSvgRenderer renderer(file);
    if (!renderer.isValid()) return {};
    QSizeF natural = renderer.viewBoxF().size();
    if (natural.isEmpty()) natural = renderer.defaultSize();
    if (natural.isEmpty()) return {};

    // Fit inside the requested box; a missing side follows the aspect ratio.
    QSizeF target = natural;
    const bool hasW = requestedSize.width() > 0, hasH = requestedSize.height() > 0;
    // A 24 x 24 icon asked for 48 x 0 becomes 48 x 48; asked for 100 x 50 it becomes 50 x 50.
    if (hasW && hasH) target = natural.scaled(QSizeF(requestedSize), Qt::KeepAspectRatio);
    else if (hasW) target = natural * (requestedSize.width() / natural.width());
    else if (hasH) target = natural * (requestedSize.height() / natural.height());
    // Rounding is kept at least 1 pixel per side, so a tiny request still gives a valid image.
    const QSize pixels(qMax(1, qRound(target.width())), qMax(1, qRound(target.height())));

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    return tinted(std::move(image), tint, mode);
}

QImage SvgImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // An id such as "icons/a.svg?color=ff0000&mode=multiply" gets "#" put before the colour; any
    // other mode means sourceIn.
    const int q = id.indexOf(QLatin1Char('?'));
    const QString path = q < 0 ? id : id.left(q);
    QColor tint;
    TintMode mode = TintMode::sourceIn;
    if (q >= 0) {
        const QUrlQuery query(id.mid(q + 1));
        const QString c = query.queryItemValue(QStringLiteral("color"));
        if (!c.isEmpty()) tint = QColor(QLatin1Char('#') + c);
        if (query.queryItemValue(QStringLiteral("mode")) == QLatin1String("multiply")) mode = TintMode::multiply;
    }
    QImage image = render(path, requestedSize, tint, mode);
    // The rendered size is reported, which is empty when rendering failed.
    if (size) *size = image.size();
    return image;
}
