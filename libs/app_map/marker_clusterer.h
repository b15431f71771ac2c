#pragma once
// Merges markers that would overlap on screen into count bubbles. Greedy over the markers in
// their order with a grid of cells one radius wide, so a pass is linear in the number of markers:
// a marker joins the first bubble whose seed lies within the radius (in pixels at the zoom), or
// seeds a new one. Markers listed as solo (the picked one) never merge.

#include <QPointF>
#include <QRectF>

#include <vector>

struct MarkerCluster {
    QPointF unitCentre;           // mean position of the members (unit square)
    QRectF unitBounds;            // members' box (unit square)
    std::vector<int> members;     // marker indices, in marker order
    bool solo = false;            // a marker kept apart (the pick)
};

class MarkerClusterer {
public:
    // Pixels within which two markers merge (a 30-pixel icon and a little air).
    static constexpr double kRadius = 40.0;
    // From this zoom on every marker stands alone.
    static constexpr int kMaxClusterZoom = 17;

    // `unit`: positions in the unit square; `solo[i]` keeps marker i apart.
    static std::vector<MarkerCluster> cluster(const std::vector<QPointF>& unit, const std::vector<bool>& solo, int zoom,
                                              double radius = kRadius);
};
