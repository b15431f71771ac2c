/*
 * Groups markers greedily by pixel distance at an integer zoom. In input order, each marker joins
 * the first cluster whose seed lies within radius, or else seeds a new cluster. Seeds are bucketed
 * in radius-sized grid cells, so only the surrounding 3×3 cells are searched. Solo markers, and
 * every marker at kMaxClusterZoom or above, stay alone. A cluster's centre ends as the mean of its
 * members' unit positions.
 */
#include "libs/app_map/marker_clusterer.h"

#include "libs/app_map/map_projection.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {
struct Seed {
    QPointF world;
    int cluster;
};
// The x cell index goes into the high 32 bits. y is masked to its low 32 bits so a negative y
// cannot overwrite them.
std::int64_t cellKey(std::int64_t cx, std::int64_t cy) { return (cx << 32) ^ (cy & 0xffffffff); }
} // namespace

std::vector<MarkerCluster> MarkerClusterer::cluster(const std::vector<QPointF>& unit, const std::vector<bool>& solo,
                                                    int zoom, double radius) {
    std::vector<MarkerCluster> out;
    out.reserve(unit.size());
    const auto single = [&](int i) {
        MarkerCluster c;
        c.unitCentre = unit[size_t(i)];
        c.unitBounds = QRectF(unit[size_t(i)], QSizeF(0, 0));
        c.members = {i};
        // solo may be shorter than unit; missing entries count as not solo.
        c.solo = i < int(solo.size()) && solo[size_t(i)];
        return c;
    };
    if (zoom >= kMaxClusterZoom) {
        for (int i = 0; i < int(unit.size()); ++i) out.push_back(single(i));
        return out;
    }
    const double world = MapProjection::worldSize(zoom);
    std::unordered_map<std::int64_t, std::vector<Seed>> grid;
    grid.reserve(unit.size());
    std::vector<QPointF> sums;
    sums.reserve(unit.size());
    const double r2 = radius * radius;
    for (int i = 0; i < int(unit.size()); ++i) {
        if (i < int(solo.size()) && solo[size_t(i)]) {
            out.push_back(single(i));
            // Every cluster gets a sum, solo ones too, so sums stays indexed like out.
            sums.push_back(unit[size_t(i)]);
            continue;
        }
        const QPointF p = unit[size_t(i)] * world;
        const auto cx = std::int64_t(std::floor(p.x() / radius));
        const auto cy = std::int64_t(std::floor(p.y() / radius));
        int joined = -1;
        // The cell side equals radius, so any seed within radius lies in one of the nine cells
        // around p.
        for (std::int64_t dy = -1; dy <= 1 && joined < 0; ++dy) {
            for (std::int64_t dx = -1; dx <= 1 && joined < 0; ++dx) {
                auto it = grid.find(cellKey(cx + dx, cy + dy));
                if (it == grid.end()) continue;
                for (const Seed& s : it->second) {
                    const QPointF d = s.world - p;
                    // Measured to the seed, the first member, not to the cluster's growing centre.
                    if (d.x() * d.x() + d.y() * d.y() <= r2) {
                        joined = s.cluster;
                        break;
                    }
                }
            }
        }
        if (joined >= 0) {
            MarkerCluster& c = out[size_t(joined)];
            c.members.push_back(i);
            sums[size_t(joined)] += unit[size_t(i)];
            // By hand: QRectF::united drops rectangles of zero size, which single points are.
            const QPointF& u = unit[size_t(i)];
            c.unitBounds.setCoords(std::min(c.unitBounds.left(), u.x()), std::min(c.unitBounds.top(), u.y()),
                                   std::max(c.unitBounds.right(), u.x()), std::max(c.unitBounds.bottom(), u.y()));
        } else {
            // Only seeds enter the grid; joined markers never attract others.
            grid[cellKey(cx, cy)].push_back({p, int(out.size())});
            out.push_back(single(i));
            sums.push_back(unit[size_t(i)]);
        }
    }
    for (size_t k = 0; k < out.size(); ++k)
        if (out[k].members.size() > 1) out[k].unitCentre = sums[k] / double(out[k].members.size());
    return out;
}
