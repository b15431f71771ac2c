/*
 * Converts between positions, the unit square, world pixels and tile indices, clamping latitudes
 * and wrapping longitudes and columns where tiles need it.
 */
#include "libs/app_map/map_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MapProjection {

double clampLatitude(double latitude) { return std::clamp(latitude, -kMaxLatitude, kMaxLatitude); }

double normalizeLongitude(double longitude) {
    double l = std::fmod(longitude + 180.0, 360.0);
    // fmod keeps its argument's sign. -190 gives fmod(-10, 360) = -10, then 350, then 170.
    if (l < 0) l += 360.0;
    return l - 180.0;
}

QPointF toUnit(const LatLngWrapper& position) {
    const double lat = clampLatitude(position.latitude) * std::numbers::pi / 180.0;
    const double x = (position.longitude + 180.0) / 360.0;
    // The equator gives 0.5; the clamp limit gives about 0 at the top edge.
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / std::numbers::pi) / 2.0;
    return {x, y};
}

LatLngWrapper fromUnit(const QPointF& unit) {
    const double n = std::numbers::pi - 2.0 * std::numbers::pi * unit.y();
    const double lat = 180.0 / std::numbers::pi * std::atan(std::sinh(n));
    return {lat, unit.x() * 360.0 - 180.0};
}

double worldSize(double zoom) { return kTileSize * std::exp2(zoom); }

QPointF toWorld(const LatLngWrapper& position, double zoom) { return toUnit(position) * worldSize(zoom); }

LatLngWrapper fromWorld(const QPointF& pixels, double zoom) { return fromUnit(pixels / worldSize(zoom)); }

int wrapColumn(int x, int z) {
    const int n = 1 << z;
    const int m = x % n;
    // % can be negative, so column -1 at z 2 becomes 3.
    return m < 0 ? m + n : m;
}

TileId tileAt(const LatLngWrapper& position, int z) {
    const int n = 1 << z;
    const QPointF u = toUnit({position.latitude, normalizeLongitude(position.longitude)});
    const int x = wrapColumn(int(std::floor(u.x() * n)), z);
    // The clamp limits give y of about 0 or 1, and y = 1 would be row n without the clamp.
    const int y = std::clamp(int(std::floor(u.y() * n)), 0, n - 1);
    return {z, x, y};
}

} // namespace MapProjection
