#pragma once
// The clinics' markers on the map: one picture pair per category; a clinic without a category
// shows the polyclinic's.

#include "features/map/domain/marker_icon_bundle.h"

MarkerIcons clinicMarkerIcons();
