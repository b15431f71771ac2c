#pragma once
// Where map tiles come from: the tile server of the build (https only), a disk cache of their own
// (separate folder and caps from the app's pictures, an identifying User-Agent as tile servers
// ask), and a loader that runs up to six downloads at once, each given up after 10 s, and drops
// requests whose tile has left the view before their download began. Old tiles stay in the cache
// past their freshness, so the map still shows offline. QML reaches tiles as "image://maptile/z/x/y".

#include "libs/app_map/map_projection.h"
#include "libs/uikit/image_cache.h"

#include <QImage>
#include <QObject>
#include <QQuickAsyncImageProvider>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class TileLoader : public QObject {
    Q_OBJECT
public:
    struct Request {
        QUrl url;
        QSize size;
        std::function<void(QImage, QString)> done;  // image, or an error text
        bool cancelled = false;
        bool started = false;
    };
    using Handle = std::shared_ptr<Request>;

    explicit TileLoader(ImageCache& cache, int maxRunning = 2, QObject* parent = nullptr);

    // Queues a download; `done` runs on this object's thread unless the request is cancelled.
    Handle load(const QUrl& url, QSize size, std::function<void(QImage, QString)> done);
    // A queued request is dropped; a running one finishes into the cache but reports nothing.
    void cancel(const Handle& handle);

    int running() const { return m_running; }
    int queued() const { return int(m_queue.size()); }
    ImageCache& cache() { return m_cache; }

private:
    void pump();
    QCoro::Task<> run(Handle request);

    ImageCache& m_cache;
    int m_maxRunning;
    int m_running = 0;
    std::deque<Handle> m_queue;
};

class MapTiles {
public:
    // Tile downloads running at once (the loader queues the others).
    static constexpr int kParallelDownloads = 6;
    // The tile server of this build (MARLEVO_TILE_SERVER_URL), without a trailing slash.
    static QString configuredServer();
    // The server in use (tests point it at their own); nothing when it is not an https address.
    static std::optional<QUrl> server();
    static void setServer(const QString& server);
    // "{server}/{z}/{x}/{y}.png"; nothing when no usable server is set or the tile is outside the world.
    static std::optional<QUrl> tileUrl(const MapProjection::TileId& tile);
    static QByteArray userAgent();

    // The app's tile loader over the tile cache (made on first use, on the main thread).
    static TileLoader& loader();
    // Replaces the loader (tests); nullptr goes back to the app's own.
    static void setLoader(TileLoader* loader);
    // Options of the app's tile cache, under `cacheRoot`.
    static ImageCacheOptions cacheOptions(const QString& cacheRoot);
};

// "image://maptile/z/x/y"
class TileImageProvider : public QQuickAsyncImageProvider {
public:
    static constexpr const char* kName = "maptile";
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
    // Parses "z/x/y" (and "z/x/y/attempt" of a tile asked again); nothing for anything else.
    static std::optional<MapProjection::TileId> parseId(const QString& id);
};
