#pragma once
// One marker of the map: a position, a 30 by 30 icon centred on it (never turned with the map),
// what a tap on it does and what assistive technology calls it.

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
    // The place it stands for, as a screen reader names it; empty gives the generic name.
    QString label;

    // Equal when they show the same thing; the tap handler is not compared.
    bool operator==(const MarkerWrapper& o) const {
        return position == o.position && icon == o.icon && key == o.key && picked == o.picked && label == o.label;
    }
};
