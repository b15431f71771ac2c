#pragma once
// One marker of the map: a position, a 30 by 30 icon centred on it (never turned with the map) and
// what a tap on it does.

#include "libs/app_map/bitmap_descriptor.h"
#include "libs/app_map/lat_lng_wrapper.h"

#include <functional>

struct MarkerWrapper {
    static constexpr double kSize = 30.0;

    LatLngWrapper position;
    BitmapDescriptor icon;
    // Identifies the marker across rebuilds (the place's id).
    QString key;
    // The picked marker: drawn on top and never merged into a bubble.
    bool picked = false;
    std::function<void()> onTap;

    // Equal when they show the same thing; the tap handler is not compared.
    bool operator==(const MarkerWrapper& o) const {
        return position == o.position && icon == o.icon && key == o.key && picked == o.picked;
    }
};
