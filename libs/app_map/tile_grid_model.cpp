#include "libs/app_map/tile_grid_model.h"

#include "libs/app_map/map_tiles.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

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

void TileGridModel::installProvider() {
    QQmlEngine* engine = qmlEngine(this);
    if (engine && !engine->imageProvider(QString::fromLatin1(TileImageProvider::kName)))
        engine->addImageProvider(QString::fromLatin1(TileImageProvider::kName), new TileImageProvider);
}

QString TileGridModel::sourceFor(const MapProjection::TileId& id) {
    return QStringLiteral("image://maptile/%1/%2/%3").arg(id.z).arg(id.x).arg(id.y);
}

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

void TileGridModel::update() {
    std::vector<Tile> next;
    if (m_camera)
        next = visibleTiles(m_camera->tileZoom(), m_camera->centreWorld(), m_camera->viewportWidth(),
                            m_camera->viewportHeight(), m_camera->layerScale(), m_camera->origin());
    if (next == m_tiles) return;
    const int before = count();
    // Rows that stay keep their delegates (and images); the others go, the new ones come last.
    const auto sameTile = [](const Tile& a, const Tile& b) { return a.id.z == b.id.z && a.unwrappedX == b.unwrappedX && a.id.y == b.id.y; };
    for (int i = int(m_tiles.size()) - 1; i >= 0; --i) {
        const bool kept = std::any_of(next.begin(), next.end(), [&](const Tile& t) { return sameTile(t, m_tiles[i]); });
        if (kept) continue;
        beginRemoveRows({}, i, i);
        m_tiles.erase(m_tiles.begin() + i);
        endRemoveRows();
    }
    for (int i = 0; i < count(); ++i) {
        auto it = std::find_if(next.begin(), next.end(), [&](const Tile& t) { return sameTile(t, m_tiles[i]); });
        if (it->layerPos != m_tiles[i].layerPos) {
            m_tiles[i].layerPos = it->layerPos;
            emit dataChanged(index(i), index(i), {TileXRole, TileYRole});
        }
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
}

QVariant TileGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Tile& t = m_tiles[size_t(index.row())];
    switch (role) {
    case TileXRole: return t.layerPos.x();
    case TileYRole: return t.layerPos.y();
    case SourceRole: return sourceFor(t.id);
    case ZRole: return t.id.z;
    case ColumnRole: return t.id.x;
    case RowRole: return t.id.y;
    default: return {};
    }
}

QHash<int, QByteArray> TileGridModel::roleNames() const {
    return {{TileXRole, "tileX"}, {TileYRole, "tileY"}, {SourceRole, "tileSource"},
            {ZRole, "z"}, {ColumnRole, "column"}, {RowRole, "row"}};
}

#include "moc_tile_grid_model.cpp"
