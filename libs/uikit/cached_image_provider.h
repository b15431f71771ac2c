#pragma once
// "image://cached/<percent-encoded url>": network pictures for QML through the disk cache.
// Qt asks for images on its loader thread; the cache (network, index) lives on the main thread,
// so each request is handed over there and the response completes from it.

#include <QQuickAsyncImageProvider>

class CachedImageProvider : public QQuickAsyncImageProvider {
public:
    static constexpr const char* kName = "cached";
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

    // Decodes a cached file for the size QML asks (a zero side follows the aspect ratio): bitmaps
    // are decoded no larger than asked and never enlarged; vector pictures are drawn at the size
    // asked, so they stay sharp when shown larger than their own size.
    static QImage readScaled(const QString& file, const QSize& requested);
};
