#pragma once
// Route wrappers of the map screens. A places' page (offices, clinics) is built by its feature with
// buildMapPage: it hands over its chip and list holders, the markers' icons and how it navigates,
// and the page makes the map's own holders (all closed when the page goes). The search page is
// handed the holders of the screen below and owns none.

#include "foundation/routing/screen_registry.h"
#include "features/map/domain/marker_icon_bundle.h"
#include "features/map/presentation/map_screen_controller.h"

#include <QVariantMap>

class FilterCubit;
class MapCubit;

// The page's properties ({controller}) over `filter` and `places`, both made in the page scope.
QVariantMap buildMapPage(PageBuildContext& ctx, const MapScreenNavigation& navigation, FilterCubit* filter,
                         MapCubit* places, MarkerIcons icons);
// The route's page (arguments MapSearchRouteArgs).
ScreenBinding mapSearchPage();
// The same page pushed directly with the given holders.
ScreenBinding mapSearchScreen(MapCubit* mapCubit, FilterCubit* filterCubit);
