/*
 * Loads a picture for a QML item, either through the shared image cache for web addresses or
 * synchronously from the resources, and paints it as the fill of a rounded rectangle. Each load
 * bumps a generation number, so a download that finishes after the source changed or the item was
 * destroyed is dropped. Setters emit and repaint only on a real change.
 */
#include "libs/uikit/rounded_image.h"

#include "libs/base/url_policy.h"
#include "libs/uikit/image_cache.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPointer>

namespace {
// Our own pictures are read as the format their name says: a reader left to guess asks every
// image plugin in turn, which loads them all (gif, ico, jpeg, svg) at the first picture.
QImage readResourceImage(const QString& path) {
    // The suffix alone picks the format, lowercased, with "jpg" given Qt's name "jpeg"; a path
    // without a suffix falls back to QImage's own detection.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix.isEmpty()) return QImage(path);
    QImageReader reader(path, suffix == "jpg" ? QByteArray("jpeg") : suffix);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
} // namespace

RoundedImage::RoundedImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void RoundedImage::setSource(const QString& source) {
    if (source == m_source) return;
    m_source = source;
    emit sourceChanged();
    load();
}

void RoundedImage::setRadius(qreal r) {
    // Both sides are shifted by 1 because qFuzzyCompare never treats a value as equal to exactly
    // 0, so a radius of 0 would otherwise always count as changed.
    if (qFuzzyCompare(r + 1, m_radius + 1)) return;
    m_radius = r;
    emit radiusChanged();
    update();
}

void RoundedImage::setCover(bool c) {
    if (c == m_cover) return;
    m_cover = c;
    emit coverChanged();
    update();
}

void RoundedImage::setStatus(Status s) {
    if (s == m_status) return;
    m_status = s;
    emit statusChanged();
}

void RoundedImage::load() {
    const int generation = ++m_generation;
    // The old picture is dropped and repainted away at once, so it never shows while the new
    // source loads or after a failed one.
    m_image = QImage();
    update();
    if (m_source.isEmpty()) {
        setStatus(Null);
        return;
    }
    const QUrl url(m_source);
    if (UrlPolicy::isWeb(url)) {
        setStatus(Loading);
        QPointer<RoundedImage> self(this);
        // The values are passed as parameters rather than captured, so they live in the coroutine
        // frame; the temporary lambda holding any captures is gone after its first suspension.
        [](QPointer<RoundedImage> self, QUrl url, int generation) -> QCoro::Task<> {
            QString file;
            try {
                file = co_await ImageCache::shared().fetch(url);
            } catch (const std::exception&) {
            }
            // A null QPointer means the item was destroyed, and a different generation means load
            // ran again; either way the result is discarded. A failed fetch leaves file empty,
            // which ends as Error.
            if (!self || self->m_generation != generation) co_return;
            self->m_image = file.isEmpty() ? QImage() : QImage(file);
            self->setStatus(self->m_image.isNull() ? Error : Ready);
            self->update();
        }(self, url, generation);
        return;
    }
    QString path = m_source;
    // "qrc:/icons/a.png" becomes ":/icons/a.png", and "icons/a.png" becomes ":/icons/a.png".
    if (path.startsWith(QLatin1String("qrc:/"))) path = path.mid(3);
    else if (!path.startsWith(QLatin1String(":/"))) path = QStringLiteral(":/") + path;
    m_image = readResourceImage(path);
    setStatus(m_image.isNull() ? Error : Ready);
    update();
}

void RoundedImage::paint(QPainter* painter) {
    if (m_image.isNull() || width() <= 0 || height() <= 0) return;
    const QRectF box(0, 0, width(), height());
    const QSizeF imageSize = m_image.size();
    // For a 200x100 picture in a 50x50 box, cover gives 100x50 centred at x = -25, and fit gives
    // 50x25 centred at y = 12.5.
    const QSizeF target = imageSize.scaled(box.size(), m_cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF dest(box.center().x() - target.width() / 2, box.center().y() - target.height() / 2, target.width(),
                      target.height());
    // Filling a rounded shape with the picture keeps the corners antialiased (a clip would not).
    QTransform t;
    t.translate(dest.x(), dest.y());
    t.scale(dest.width() / imageSize.width(), dest.height() / imageSize.height());
    QBrush brush(m_image);
    brush.setTransform(t);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    // Intersecting with the box keeps the overflow of a covering picture outside the shape.
    painter->drawRoundedRect(box.intersected(dest), m_radius, m_radius);
}

#include "moc_rounded_image.cpp"
