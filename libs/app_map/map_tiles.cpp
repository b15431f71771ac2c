/*
 * Serves map tiles to QML. TileImageProvider turns an id into a URL on the configured server and
 * posts the request to the process-wide TileLoader on the main thread. The loader limits
 * concurrent downloads, fetches through the ImageCache and decodes the file on a worker thread. A
 * Shared block guarded by its mutex links each response to its loader request, so either can end
 * first. Cancelling marks it and removes a queued request, and a result is delivered only while
 * the response exists and is not cancelled.
 */
#include "libs/app_map/map_tiles.h"

#include "libs/base/url_policy.h"
#include "build_settings.h"
#include "libs/uikit/cached_image_provider.h"

#include <QCoreApplication>
#include <QMutex>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

TileLoader::TileLoader(ImageCache& cache, int maxRunning, QObject* parent)
    : QObject(parent), m_cache(cache), m_maxRunning(std::max(1, maxRunning)) {}

TileLoader::Handle TileLoader::load(const QUrl& url, QSize size, std::function<void(QImage, QString)> done) {
    auto request = std::make_shared<Request>();
    request->url = url;
    request->size = size;
    request->done = std::move(done);
    m_queue.push_back(request);
    pump();
    return request;
}

void TileLoader::cancel(const Handle& handle) {
    if (!handle) return;
    handle->cancelled = true;
    // Dropping done releases what the callback captured. A started request stays counted in
    // m_running until run ends.
    handle->done = nullptr;
    if (!handle->started) {
        auto it = std::find(m_queue.begin(), m_queue.end(), handle);
        if (it != m_queue.end()) m_queue.erase(it);
    }
}

void TileLoader::pump() {
    while (m_running < m_maxRunning && !m_queue.empty()) {
        Handle next = m_queue.front();
        m_queue.pop_front();
        // Skipped without taking a slot.
        if (next->cancelled) continue;
        next->started = true;
        ++m_running;
        // The task is not awaited; run frees its slot and calls pump itself when it ends.
        run(std::move(next));
    }
}

QCoro::Task<> TileLoader::run(Handle request) {
    QPointer<TileLoader> self(this);
    QImage image;
    QString error;
    try {
        const QString file = co_await m_cache.fetch(request->url);
        // A request cancelled during the download skips decoding.
        if (!request->cancelled) {
            image = co_await QtConcurrent::run(&CachedImageProvider::readScaled, file, request->size);
            if (image.isNull()) error = QStringLiteral("tile cannot be read");
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // The loader was destroyed while suspended, so none of its members may be touched.
    if (!self) co_return;
    // The slot is freed before the callback, and pump runs after it.
    --m_running;
    if (!request->cancelled && request->done) request->done(std::move(image), std::move(error));
    pump();
}

namespace {
QString& serverSlot() {
    // Read once from the build setting on first use; setServer overwrites it.
    static QString server = MapTiles::configuredServer();
    return server;
}
TileLoader*& loaderOverride() {
    static TileLoader* loader = nullptr;
    return loader;
}
} // namespace

QString MapTiles::configuredServer() {
    QString s = QString::fromUtf8(build_settings::tileServerUrl);
    while (s.endsWith(QLatin1Char('/'))) s.chop(1);
    return s;
}

std::optional<QUrl> MapTiles::server() {
    const QUrl url(serverSlot());
    // An address rejected by UrlPolicy::isSecureWeb gives no server and so no tile URLs.
    if (!UrlPolicy::isSecureWeb(url)) return std::nullopt;
    return url;
}

void MapTiles::setServer(const QString& server) {
    QString s = server;
    while (s.endsWith(QLatin1Char('/'))) s.chop(1);
    serverSlot() = s;
}

std::optional<QUrl> MapTiles::tileUrl(const MapProjection::TileId& tile) {
    const auto base = server();
    if (!base) return std::nullopt;
    if (tile.z < MapProjection::kMinZoom || tile.z > MapProjection::kMaxZoom) return std::nullopt;
    const int n = 1 << tile.z;
    // Columns are rejected, not wrapped: at z 2 only 0 to 3 pass.
    if (tile.x < 0 || tile.x >= n || tile.y < 0 || tile.y >= n) return std::nullopt;
    return QUrl(base->toString() + QStringLiteral("/%1/%2/%3.png").arg(tile.z).arg(tile.x).arg(tile.y));
}

QByteArray MapTiles::userAgent() {
    return QByteArray("Marlevo/") + build_settings::appVersion + " (ru.marlevo.app)";
}

ImageCacheOptions MapTiles::cacheOptions(const QString& cacheRoot) {
    ImageCacheOptions o;
    o.directory = cacheRoot + QStringLiteral("/map_tiles");
    o.stalePeriod = std::chrono::hours(24 * 7);
    o.maxBytes = 150LL * 1024 * 1024;
    o.maxEntries = 6000;
    // A tile that does not come within 10 s is given up (and asked again later by the map).
    o.downloadLimit = std::chrono::seconds(10);
    // Old tiles still show the map offline.
    o.keepStaleEntries = true;
    o.userAgent = userAgent();
    o.httpsOnly = true;
    return o;
}

TileLoader& MapTiles::loader() {
    if (loaderOverride()) return *loaderOverride();
    // Both live for the process, like the app's picture cache.
    static TileLoader* own = [] {
        auto* cache = new ImageCache(cacheOptions(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
        return new TileLoader(*cache, kParallelDownloads);
    }();
    return *own;
}

void MapTiles::setLoader(TileLoader* loader) { loaderOverride() = loader; }

namespace {
// Shared by the response and the main-thread loader callback; every field is read and written
// under the mutex.
struct Shared {
    QMutex mutex;
    class TileResponse* response = nullptr;
    bool cancelled = false;
    TileLoader::Handle handle;
};

class TileResponse : public QQuickImageResponse {
public:
    // Registers itself so the callback can find it. The destructor clears the pointer under the
    // lock, so a late result is dropped.
    explicit TileResponse(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) { m_shared->response = this; }
    ~TileResponse() override {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->response = nullptr;
    }
    QQuickTextureFactory* textureFactory() const override { return QQuickTextureFactory::textureFactoryForImage(m_image); }
    QString errorString() const override { return m_error; }
    void cancel() override {
        {
            QMutexLocker lock(&m_shared->mutex);
            m_shared->cancelled = true;
        }
        // The queue lives on the main thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [shared = m_shared] {
            QMutexLocker lock(&shared->mutex);
            if (shared->handle) MapTiles::loader().cancel(shared->handle);
        }, Qt::QueuedConnection);
    }
    void deliver(QImage image, QString error) {
        // Stored and finished emitted on the response's thread. The immediate error in
        // requestImageResponse is also posted, not emitted before the response is returned.
        QMetaObject::invokeMethod(this, [this, image = std::move(image), error = std::move(error)]() mutable {
            m_image = std::move(image);
            m_error = std::move(error);
            emit finished();
        }, Qt::QueuedConnection);
    }

private:
    std::shared_ptr<Shared> m_shared;
    QImage m_image;
    QString m_error;
};
} // namespace

std::optional<MapProjection::TileId> TileImageProvider::parseId(const QString& id) {
    const QStringList parts = id.split(QLatin1Char('/'));
    // "z/x/y", or "z/x/y/attempt" for a tile asked again after a failure.
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    bool okZ = false, okX = false, okY = false, okAttempt = true;
    const MapProjection::TileId t{parts[0].toInt(&okZ), parts[1].toInt(&okX), parts[2].toInt(&okY)};
    // The attempt only has to parse as an integer and is not kept, so a retried id yields the same
    // tile.
    if (parts.size() == 4) parts[3].toInt(&okAttempt);
    if (!okZ || !okX || !okY || !okAttempt) return std::nullopt;
    return t;
}

QQuickImageResponse* TileImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize) {
    auto shared = std::make_shared<Shared>();
    auto* response = new TileResponse(shared);
    const auto tile = parseId(id);
    // 3/9/2 gives no URL, since zoom 3 has only columns 0 to 7.
    const auto url = tile ? MapTiles::tileUrl(*tile) : std::nullopt;
    if (!url) {
        response->deliver({}, QStringLiteral("no tile server for this tile"));
        return response;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), [shared, url = *url, requestedSize] {
        {
            QMutexLocker lock(&shared->mutex);
            // A cancel that came first stops the request before it is queued.
            if (shared->cancelled) return;
        }
        auto handle = MapTiles::loader().load(url, requestedSize, [shared](QImage image, QString error) {
            // The lock keeps the response from being destroyed between the check and deliver.
            QMutexLocker lock(&shared->mutex);
            if (shared->response && !shared->cancelled) shared->response->deliver(std::move(image), std::move(error));
        });
        QMutexLocker lock(&shared->mutex);
        shared->handle = handle;
    }, Qt::QueuedConnection);
    return response;
}

#include "moc_map_tiles.cpp"
