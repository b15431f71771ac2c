/*
 * Keeps the list of tile rows the tile layer draws for a camera. update asks wanted for the
 * current level's tiles in view, plus already shown tiles of nearby levels until the current level
 * is fully shown, and apply turns the old rows into the new ones while keeping rows of the same
 * tile. The layer reports each row's picture through tileShown and tileFailed: shown keys feed the
 * underlay choice and the complete flag, while failures get growing pauses and, once due, a new
 * attempt number that changes the row's source. Retries run on every update, after a picture
 * arrives, and when the network turns reachable.
 */
#include "libs/app_map/tile_grid_model.h"

#include "libs/app_map/map_tiles.h"

#include <QNetworkInformation>
#include <QQmlEngine>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Rows are the same tile when level, unwrapped column and row match; position, size, underlay and
// attempt may differ and are updated in place by apply. Comparing the unwrapped column keeps two
// copies of one tile in repeated worlds as separate rows.
bool sameTile(const TileGridModel::Tile& a, const TileGridModel::Tile& b) {
    return a.id.z == b.id.z && a.unwrappedX == b.unwrappedX && a.id.y == b.id.y;
}
} // namespace

TileGridModel::TileGridModel(QObject* parent) : QAbstractListModel(parent) {}

void TileGridModel::setCamera(MapCamera* camera) {
    // Before the first tile is asked for.
    installProvider();
    if (m_camera == camera) return;
    if (m_camera) disconnect(m_camera, nullptr, this, nullptr);
    m_camera = camera;
    if (m_camera) {
        connect(m_camera, &MapCamera::cameraChanged, this, &TileGridModel::update);
        connect(m_camera, &MapCamera::layoutChanged, this, &TileGridModel::update);
        connect(m_camera, &MapCamera::viewportChanged, this, &TileGridModel::update);
    }
    emit cameraChanged();
    update();
}

void TileGridModel::componentComplete() { installProvider(); }

// The provider is added once per engine: a later call, from this or another grid on the same
// engine, finds it registered. With no engine yet nothing happens, so both setCamera and
// componentComplete call it.
void TileGridModel::installProvider() {
    QQmlEngine* engine = qmlEngine(this);
    if (engine && !engine->imageProvider(QString::fromLatin1(TileImageProvider::kName)))
        engine->addImageProvider(QString::fromLatin1(TileImageProvider::kName), new TileImageProvider);
}

QString TileGridModel::sourceFor(const MapProjection::TileId& id, int attempt) {
    QString source = QStringLiteral("image://maptile/%1/%2/%3").arg(id.z).arg(id.x).arg(id.y);
    // Another source makes the image load again; the provider reads the tile from the first three.
    if (attempt > 0) source += QStringLiteral("/%1").arg(attempt);
    return source;
}

// Level goes in bits 48 and up, column in the 24 bits below, row in the low 24 bits; only the low
// 24 bits of column and row are kept. The column is the wrapped one, so all copies of a tile share
// one key. Example: level 3, column 5, row 2 gives (3 << 48) | (5 << 24) | 2.
quint64 TileGridModel::keyOf(const MapProjection::TileId& id) {
    return (quint64(quint8(id.z)) << 48) | (quint64(quint32(id.x) & 0xFFFFFF) << 24) | (quint64(quint32(id.y)) & 0xFFFFFF);
}

// Works in world pixels at level z: half extents are divided by the scale, columns run from the
// one holding the left edge to the one holding the right edge, and rows are clamped to the world.
// Example: z = 1, centre (256, 256), a 1024 by 1024 viewport at scale 1 gives x0 = -1, x1 = 2 and
// rows 0 to 1; columns is capped at 2, so four tiles with unwrapped columns -1 and 0.
std::vector<TileGridModel::Tile> TileGridModel::visibleTiles(int z, const QPointF& centre, double width, double height,
                                                             double scale, const QPointF& origin) {
    std::vector<Tile> out;
    if (width <= 0 || height <= 0 || scale <= 0) return out;
    const double ts = MapProjection::kTileSize;
    const int n = 1 << z;
    const double halfW = width / 2 / scale, halfH = height / 2 / scale;
    const int x0 = int(std::floor((centre.x() - halfW) / ts));
    const int x1 = int(std::ceil((centre.x() + halfW) / ts)) - 1;
    const int y0 = std::max(0, int(std::floor((centre.y() - halfH) / ts)));
    const int y1 = std::min(n - 1, int(std::ceil((centre.y() + halfH) / ts)) - 1);
    // A narrow world (low zoom) shows each tile once, not repeated across the view.
    const int columns = std::min(x1 - x0 + 1, n);
    for (int y = y0; y <= y1; ++y) {
        for (int i = 0; i < columns; ++i) {
            const int ux = x0 + i;
            out.push_back({{z, MapProjection::wrapColumn(ux, z), y}, ux, QPointF(ux * ts, y * ts) - origin});
        }
    }
    return out;
}

// Current-level tiles take their attempt from m_attempts, so a retried source survives a rebuild
// of the rows. Once every one of them shows its picture, other levels are left out and apply drops
// them; with no current tiles allShown stays false.
std::vector<TileGridModel::Tile> TileGridModel::wanted() const {
    if (!m_camera) return {};
    const int z = m_camera->tileZoom();
    const double scale = m_camera->layerScale();
    const QPointF origin = m_camera->origin();
    const QPointF centre = m_camera->centreWorld();
    const double width = m_camera->viewportWidth(), height = m_camera->viewportHeight();
    std::vector<Tile> next = visibleTiles(z, centre, width, height, scale, origin);
    bool allShown = !next.empty();
    for (Tile& t : next) {
        t.attempt = m_attempts.value(keyOf(t.id));
        allShown = allShown && m_shown.contains(keyOf(t.id));
    }
    if (allShown) return next;
    // Pictures on screen of the other levels stay below, placed and scaled for this level.
    const QPointF centreLayer = centre - origin;
    const QRectF view(centreLayer.x() - width / 2 / scale, centreLayer.y() - height / 2 / scale, width / scale,
                      height / scale);
    for (const Tile& old : m_tiles) {
        if (old.id.z == z || std::abs(old.id.z - z) > kUnderlayLevels || !m_shown.contains(keyOf(old.id))) continue;
        Tile under = old;
        under.underlay = true;
        // An old tile is scaled by 2 to the power of the level difference. Example: a level-12
        // tile under level 14 is 256 * 4 = 1024 layer pixels wide, placed at (unwrappedX, y) *
        // 1024 - origin; from level 14 down to 12 it is 64.
        under.size = MapProjection::kTileSize * std::exp2(z - old.id.z);
        under.layerPos = QPointF(old.unwrappedX, old.id.y) * under.size - origin;
        if (QRectF(under.layerPos, QSizeF(under.size, under.size)).intersects(view)) next.push_back(under);
    }
    return next;
}

void TileGridModel::update() {
    apply(wanted());
    // A moved view asks again for its failed tiles whose pause is over.
    retryFailed();
}

void TileGridModel::apply(std::vector<Tile> next) {
    if (next == m_tiles) {
        refreshComplete();
        return;
    }
    const int before = count();
    // Rows that stay keep their delegates (and images); the others go, the new ones come last.
    for (int i = int(m_tiles.size()) - 1; i >= 0; --i) {
        const bool kept = std::any_of(next.begin(), next.end(), [&](const Tile& t) { return sameTile(t, m_tiles[i]); });
        if (kept) continue;
        m_shown.remove(keyOf(m_tiles[size_t(i)].id));
        beginRemoveRows({}, i, i);
        m_tiles.erase(m_tiles.begin() + i);
        endRemoveRows();
    }
    // After the removals every remaining row has a match in next. Only roles whose values changed
    // are signalled, so a delegate's image reloads only when the attempt changed.
    for (int i = 0; i < count(); ++i) {
        auto it = std::find_if(next.begin(), next.end(), [&](const Tile& t) { return sameTile(t, m_tiles[i]); });
        Tile& row = m_tiles[size_t(i)];
        QList<int> roles;
        if (it->layerPos != row.layerPos) roles << TileXRole << TileYRole;
        if (it->size != row.size) roles << TileSizeRole;
        if (it->underlay != row.underlay) roles << UnderlayRole;
        if (it->attempt != row.attempt) roles << SourceRole;
        row = *it;
        if (!roles.isEmpty()) emit dataChanged(index(i), index(i), roles);
    }
    std::vector<Tile> added;
    for (const Tile& t : next)
        if (std::none_of(m_tiles.begin(), m_tiles.end(), [&](const Tile& o) { return sameTile(o, t); })) added.push_back(t);
    if (!added.empty()) {
        beginInsertRows({}, count(), count() + int(added.size()) - 1);
        m_tiles.insert(m_tiles.end(), added.begin(), added.end());
        endInsertRows();
    }
    if (before != count()) emit countChanged();
    refreshComplete();
}

// complete needs at least one current-level row and every such row shown; underlay rows are
// ignored, an empty grid is never complete, and the signal fires only on a change.
void TileGridModel::refreshComplete() {
    bool all = std::any_of(m_tiles.begin(), m_tiles.end(), [](const Tile& t) { return !t.underlay; });
    for (const Tile& t : m_tiles) all = all && (t.underlay || m_shown.contains(keyOf(t.id)));
    if (all == m_complete) return;
    m_complete = all;
    emit completeChanged();
}

// Clearing the failure record here means a later failure starts its pause again at the first step.
void TileGridModel::tileShown(int row) {
    if (row < 0 || row >= count()) return;
    const quint64 key = keyOf(m_tiles[size_t(row)].id);
    m_shown.insert(key);
    const bool hadFailures = !m_failures.isEmpty();
    m_failures.remove(key);
    // Reported while the layer makes its delegates: the rows change after that.
    QMetaObject::invokeMethod(this, &TileGridModel::update, Qt::QueuedConnection);
    // A picture came through: the network is there for the tiles that failed before.
    if (hadFailures) QMetaObject::invokeMethod(this, &TileGridModel::retryFailed, Qt::QueuedConnection);
}

void TileGridModel::tileFailed(int row) {
    if (row < 0 || row >= count()) return;
    Failure& f = m_failures[keyOf(m_tiles[size_t(row)].id)];
    ++f.count;
    // The pause doubles per failure from kFirstRetryPause up to kMaxRetryPause, with the shift
    // held at 16. Example: failures 1, 2 and 3 wait 1000, 2000 and 4000 ms; the seventh would be
    // 64000 and waits 60000.
    const qint64 pause = std::min<qint64>(kMaxRetryPause.count(), kFirstRetryPause.count() << std::min(f.count - 1, 16));
    f.retryAt = nowMs() + pause;
    watchNetwork();
}

// Only current-level rows are retried. The attempt counter lives in m_attempts rather than in the
// row, so it carries over to rows rebuilt later.
void TileGridModel::retryFailed() {
    if (m_failures.isEmpty()) return;
    const qint64 now = nowMs();
    for (int i = 0; i < count(); ++i) {
        const quint64 key = keyOf(m_tiles[size_t(i)].id);
        const auto failure = m_failures.constFind(key);
        if (failure == m_failures.cend() || failure->retryAt > now || m_tiles[size_t(i)].underlay) continue;
        // Asked again once per pause; a new failure sets the next, longer one.
        m_failures[key].retryAt = std::numeric_limits<qint64>::max();
        m_tiles[size_t(i)].attempt = ++m_attempts[key];
        emit dataChanged(index(i), index(i), {SourceRole});
    }
}

void TileGridModel::watchNetwork() {
    // QNetworkInformation::load runs once per process, on the first failure; without a
    // reachability backend, failed tiles are retried only on updates and new pictures.
    // Qt::UniqueConnection keeps repeated failures from adding the connection twice.
    static bool loaded = QNetworkInformation::load(QNetworkInformation::Feature::Reachability);
    if (!loaded || !QNetworkInformation::instance()) return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            &TileGridModel::reachabilityChanged, Qt::UniqueConnection);
}

void TileGridModel::reachabilityChanged(QNetworkInformation::Reachability reachability) {
    if (reachability == QNetworkInformation::Reachability::Online) retryFailed();
}

QVariant TileGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Tile& t = m_tiles[size_t(index.row())];
    switch (role) {
    case TileXRole: return t.layerPos.x();
    case TileYRole: return t.layerPos.y();
    case SourceRole: return sourceFor(t.id, t.attempt);
    case ZRole: return t.id.z;
    case ColumnRole: return t.id.x;
    case RowRole: return t.id.y;
    case TileSizeRole: return t.size;
    case UnderlayRole: return t.underlay;
    // Delegates get the model itself through this role, which is how they call tileShown and
    // tileFailed with their row.
    case GridRole: return QVariant::fromValue(const_cast<TileGridModel*>(this));
    default: return {};
    }
}

QHash<int, QByteArray> TileGridModel::roleNames() const {
    return {{TileXRole, "tileX"}, {TileYRole, "tileY"}, {SourceRole, "tileSource"}, {ZRole, "z"},
            {ColumnRole, "column"}, {RowRole, "row"}, {TileSizeRole, "tileSize"}, {UnderlayRole, "underlay"}, {GridRole, "grid"}};
}

#include "moc_tile_grid_model.cpp"
