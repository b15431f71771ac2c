#pragma once
// The offices' markers on the map: offices carry no category and all show the clinic marker.

#include "features/map/domain/marker_icon_bundle.h"

MarkerIcons officeMarkerIcons();
