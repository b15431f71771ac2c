/*
 * Turns the markers into list rows for the map layer. setMarkers projects each position into the
 * unit square once, recompute clusters those points at the camera's tile zoom, and visibleItems
 * keeps the clusters whose centre lies in the view plus kMargin. applyItems turns the old row list
 * into the new one, reusing rows that left for rows that came. The camera's signals drive it:
 * layout changes recluster, viewport changes refresh the rows, and plain moves refresh them only
 * past a threshold. tap maps a row back to its cluster through Item::cluster, an index into
 * m_clusters as last computed.
 */
#include "libs/app_map/marker_model.h"

#include "libs/app_map/map_projection.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

MarkerModel::MarkerModel(QObject* parent) : QAbstractListModel(parent) {}

// All of the old camera's connections to this model are dropped before the new one is wired, so a
// replaced camera no longer triggers recompute or updateVisible; the new camera is clustered for
// at once.
void MarkerModel::setCamera(MapCamera* camera) {
    if (m_camera == camera) return;
    if (m_camera) disconnect(m_camera, nullptr, this, nullptr);
    m_camera = camera;
    if (m_camera) {
        connect(m_camera, &MapCamera::cameraChanged, this, &MarkerModel::onCamera);
        connect(m_camera, &MapCamera::layoutChanged, this, &MarkerModel::recompute);
        connect(m_camera, &MapCamera::viewportChanged, this, &MarkerModel::updateVisible);
    }
    emit cameraChanged();
    recompute();
}

// m_unit[i] is the projection of m_markers[i]; clustering at each zoom step reuses these points
// instead of projecting again.
void MarkerModel::setMarkers(QList<MarkerWrapper> markers) {
    m_markers = std::move(markers);
    m_unit.clear();
    m_unit.reserve(size_t(m_markers.size()));
    for (const auto& m : m_markers) m_unit.push_back(MapProjection::toUnit(m.position));
    recompute();
}

// Without a camera there is no zoom to cluster at, so the rows are emptied. Otherwise the picked
// flags become the solo list, and the zoom and origin used are stored, which is how onCamera tells
// a zoom or origin change from a pan.
void MarkerModel::recompute() {
    if (!m_camera) {
        m_clusters.clear();
        applyItems({});
        return;
    }
    std::vector<bool> solo;
    solo.reserve(size_t(m_markers.size()));
    for (const auto& m : m_markers) solo.push_back(m.picked);
    m_clusterZoom = m_camera->tileZoom();
    m_clusterOrigin = m_camera->origin();
    m_clusters = MarkerClusterer::cluster(m_unit, solo, m_clusterZoom);
    updateVisible();
}

void MarkerModel::onCamera() {
    if (!m_camera) return;
    if (m_camera->tileZoom() != m_clusterZoom || m_camera->origin() != m_clusterOrigin) {
        recompute();
        return;
    }
    // Rows change only at the edges: look again once the view has moved a quarter of the margin.
    const QPointF moved = (m_camera->centreWorld() - m_lastCentre) * m_camera->layerScale();
    // Example: at layerScale 1.5 a centre shift of 10 world units is 15 pixels, under the 16-pixel
    // quarter margin, so nothing happens; 11 units gives 16.5 and the rows are refreshed.
    if (std::fabs(moved.x()) >= kMargin / 4 || std::fabs(moved.y()) >= kMargin / 4
        || m_camera->viewportWidth() != m_lastWidth || m_camera->viewportHeight() != m_lastHeight)
        updateVisible();
}

// The view is a rectangle in layer units centred on the camera, widened by kMargin screen pixels
// on each side. Example: a 400-pixel-wide viewport at scale 2 gives halfW = (200 + 64) / 2 = 132.
// Clusters are tested by their centre only, so a bubble whose centre lies just outside gets no
// row.
std::vector<MarkerModel::Item> MarkerModel::visibleItems() const {
    std::vector<Item> out;
    if (!m_camera) return out;
    const double scale = m_camera->layerScale();
    const QPointF centre = m_camera->centreWorld() - m_camera->origin();
    const double halfW = (m_camera->viewportWidth() / 2 + kMargin) / scale;
    const double halfH = (m_camera->viewportHeight() / 2 + kMargin) / scale;
    const QRectF view(centre.x() - halfW, centre.y() - halfH, 2 * halfW, 2 * halfH);
    for (int k = 0; k < int(m_clusters.size()); ++k) {
        const MarkerCluster& c = m_clusters[size_t(k)];
        const QPointF pos = m_camera->toLayer(c.unitCentre);
        if (!view.contains(pos)) continue;
        const MarkerWrapper& first = m_markers[c.members.front()];
        Item item;
        item.cluster = k;
        item.layerPos = pos;
        item.count = int(c.members.size());
        // Keys carry a prefix and the first member's index, so a lone marker and a bubble led by
        // the same marker get different keys. Only single markers carry an icon, pick state and
        // label.
        if (item.count == 1) {
            item.key = QStringLiteral("m:%1:").arg(c.members.front()) + first.key;
            item.icon = first.icon.url();
            item.picked = first.picked;
            item.label = first.label;
        } else {
            item.key = QStringLiteral("c:%1:").arg(c.members.front()) + first.key;
        }
        out.push_back(std::move(item));
    }
    return out;
}

// Stores the camera state that onCamera measures the next move against, even when the rows end up
// unchanged.
void MarkerModel::updateVisible() {
    if (m_camera) {
        m_lastCentre = m_camera->centreWorld();
        m_lastWidth = m_camera->viewportWidth();
        m_lastHeight = m_camera->viewportHeight();
    }
    applyItems(visibleItems());
}

// Old rows are matched to new items by key; if next holds a key twice, wanted keeps its first
// index.
void MarkerModel::applyItems(std::vector<Item> next) {
    if (next == m_items) return;
    const int before = count();
    std::unordered_map<QString, size_t> wanted;
    wanted.reserve(next.size());
    for (size_t i = 0; i < next.size(); ++i) wanted.emplace(next[i].key, i);
    std::unordered_map<QString, int> present;
    present.reserve(m_items.size());
    for (int i = 0; i < count(); ++i) present.emplace(m_items[size_t(i)].key, i);
    std::vector<Item> added;
    for (auto& n : next)
        if (!present.count(n.key)) added.push_back(n);
    // A row that left takes one that came: its delegate is kept and only its roles change, as a
    // pan brings in about as many markers at one edge as it takes out at the other.
    std::vector<int> left;
    for (int i = 0; i < count(); ++i)
        if (!wanted.count(m_items[size_t(i)].key)) left.push_back(i);
    // Left rows are reused in ascending row order, one per added item, in the order the added
    // items appear in next.
    const size_t reused = std::min(left.size(), added.size());
    for (size_t k = 0; k < reused; ++k) {
        const int row = left[k];
        m_items[size_t(row)] = std::move(added[k]);
        emit dataChanged(index(row), index(row));
    }
    added.erase(added.begin(), added.begin() + std::ptrdiff_t(reused));
    left.erase(left.begin(), left.begin() + std::ptrdiff_t(reused));
    // Drop the other rows that left, in runs from the end.
    for (int k = int(left.size()) - 1; k >= 0;) {
        int first = k;
        while (first > 0 && left[size_t(first - 1)] == left[size_t(first)] - 1) --first;
        beginRemoveRows({}, left[size_t(first)], left[size_t(k)]);
        m_items.erase(m_items.begin() + left[size_t(first)], m_items.begin() + left[size_t(k)] + 1);
        endRemoveRows();
        k = first - 1;
    }
    // Update the rows that stay.
    for (int i = 0; i < count(); ++i) {
        const auto it = wanted.find(m_items[size_t(i)].key);
        if (it == wanted.end()) continue;
        const Item& n = next[it->second];
        // Rows reused above already equal their item and emit nothing here; only kept rows whose
        // position or content changed are signalled.
        if (!(n == m_items[size_t(i)])) {
            m_items[size_t(i)] = n;
            emit dataChanged(index(i), index(i));
        }
    }
    // Items beyond the reused rows are appended, so the row order need not follow the order of
    // next.
    if (!added.empty()) {
        beginInsertRows({}, count(), count() + int(added.size()) - 1);
        std::move(added.begin(), added.end(), std::back_inserter(m_items));
        endInsertRows();
    }
    if (before != count()) emit countChanged();
}

void MarkerModel::tap(int row) {
    if (row < 0 || row >= count()) return;
    const Item item = m_items[size_t(row)];
    if (item.cluster < 0 || item.cluster >= int(m_clusters.size())) return;
    const MarkerCluster& c = m_clusters[size_t(item.cluster)];
    if (c.members.size() == 1) {
        // The handler is copied before it runs, so it stays alive even if running it replaces
        // m_markers.
        const auto onTap = m_markers[c.members.front()].onTap;
        if (onTap) onTap();
        return;
    }
    if (!m_camera) return;
    // The top-left and bottom-right corners of the members' box are read as north-west and
    // south-east, and their coordinates go to fitBounds as south, west, north and east, with 60
    // (twice the icon size) and 18, one level past kMaxClusterZoom.
    const LatLngWrapper nw = MapProjection::fromUnit(c.unitBounds.topLeft());
    const LatLngWrapper se = MapProjection::fromUnit(c.unitBounds.bottomRight());
    m_camera->fitBounds(se.latitude, nw.longitude, nw.latitude, se.longitude, MarkerWrapper::kSize * 2,
                        MarkerClusterer::kMaxClusterZoom + 1);
}

QVariant MarkerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Item& it = m_items[size_t(index.row())];
    switch (role) {
    case LayerXRole: return it.layerPos.x();
    case LayerYRole: return it.layerPos.y();
    case IconRole: return it.icon;
    case CountRole: return it.count;
    case PickedRole: return it.picked;
    // A lone marker and a bubble are told apart by count, since Item::cluster holds a cluster
    // index for both.
    case ClusterRole: return it.count > 1;
    case KeyRole: return it.key;
    case LabelRole: return it.label;
    default: return {};
    }
}

QHash<int, QByteArray> MarkerModel::roleNames() const {
    return {{LayerXRole, "layerX"}, {LayerYRole, "layerY"}, {IconRole, "icon"}, {CountRole, "count"},
            {PickedRole, "picked"}, {ClusterRole, "cluster"}, {KeyRole, "key"},
            {LabelRole, "label"}};
}

#include "moc_marker_model.cpp"
