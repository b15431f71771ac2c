#pragma once
// The map library's geographic position and camera position.

#include <boost/describe.hpp>

struct LatLngWrapper {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const LatLngWrapper&) const = default;
};
BOOST_DESCRIBE_STRUCT(LatLngWrapper, (), (latitude, longitude))

struct CameraPosition {
    LatLngWrapper target;
    double zoom = 0;
    bool operator==(const CameraPosition&) const = default;

    // Where a map starts: the centre of Moscow at city zoom.
    static constexpr CameraPosition initial() { return {{55.7522, 37.6156}, 10.0}; }
};
BOOST_DESCRIBE_STRUCT(CameraPosition, (), (target, zoom))
