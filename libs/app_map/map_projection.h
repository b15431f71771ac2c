#pragma once
// Spherical Web Mercator (EPSG:3857) in the form tile maps use: a position maps to a point of the
// unit square (x east from the antimeridian, y south from the top edge at about 85.05°N); at zoom z
// the world is 256 * 2^z pixels wide and holds 2^z by 2^z tiles.

#include "libs/app_map/lat_lng_wrapper.h"

#include <QPointF>

namespace MapProjection {
inline constexpr double kTileSize = 256.0;
inline constexpr double kMaxLatitude = 85.0511287798066;
inline constexpr int kMinZoom = 0;
inline constexpr int kMaxZoom = 19;

struct TileId {
    int z = 0;
    int x = 0;
    int y = 0;
    bool operator==(const TileId&) const = default;
};

// The unit-square point of a position; latitudes beyond the projection's edge are clamped.
QPointF toUnit(const LatLngWrapper& position);
LatLngWrapper fromUnit(const QPointF& unit);
// The world's width in pixels at a (fractional) zoom.
double worldSize(double zoom);
// Pixel position in the world at a zoom.
QPointF toWorld(const LatLngWrapper& position, double zoom);
LatLngWrapper fromWorld(const QPointF& pixels, double zoom);
// The tile that holds a position at zoom z (x wrapped into the world, y clamped to it).
TileId tileAt(const LatLngWrapper& position, int z);
// A column index taken into the world's range (tiles repeat east and west of it).
int wrapColumn(int x, int z);
double clampLatitude(double latitude);
// A longitude brought into [-180, 180).
double normalizeLongitude(double longitude);
} // namespace MapProjection
