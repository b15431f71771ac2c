#pragma once
// The map's tiles as screen tests serve them: a loopback HTTPS server that answers one plain tile
// for any path, and a fresh tile cache and loader that trust it, the map's while they live.

#include "libs/app_map/map_tiles.h"
#include "tests/maps/map_samples.h"
#include "tests/support/tls_test_server.h"

#include <QTemporaryDir>

#include <memory>

namespace map_samples {

// The server, named the map's tile server; isReady() says whether it came up.
inline std::unique_ptr<TlsTestServer> tileServer() {
    auto server = std::make_unique<TlsTestServer>();
    server->setFallback({200, "image/png", tilePng(), {}});
    if (server->isReady()) MapTiles::setServer(server->url(QStringLiteral("/")).toString());
    return server;
}

// A tile cache of its own (a new folder) and the loader over it, the map's until it goes.
class TileLoading {
public:
    explicit TileLoading(const TlsTestServer& server) {
        ImageCacheOptions options = MapTiles::cacheOptions(m_dir.path());
        options.extraCaCertificates = {server.certificate()};
        m_cache = std::make_unique<ImageCache>(options);
        m_loader = std::make_unique<TileLoader>(*m_cache, 4);
        MapTiles::setLoader(m_loader.get());
    }
    ~TileLoading() { MapTiles::setLoader(nullptr); }
    TileLoading(const TileLoading&) = delete;
    TileLoading& operator=(const TileLoading&) = delete;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ImageCache> m_cache;
    std::unique_ptr<TileLoader> m_loader;
};

} // namespace map_samples
