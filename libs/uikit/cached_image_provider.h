#pragma once
// "image://cached/<percent-encoded url>": network pictures for QML through the disk cache.
// Qt asks for images on its loader thread; the cache (network, index) lives on the main thread,
// so each request is handed over there and the response completes from it.

#include <QQuickAsyncImageProvider>

class CachedImageProvider : public QQuickAsyncImageProvider {
public:
    static constexpr const char* kName = "cached";
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};
