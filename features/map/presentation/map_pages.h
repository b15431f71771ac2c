#pragma once
// Route wrappers of the map screens: each page makes its chip, list and map holders (closed when
// the page goes); the search page is handed the holders of the screen below and owns none.

#include "foundation/routing/screen_registry.h"
#include "features/clinics/domain/clinics_map_cubit.h"

class FilterCubit;
class MapCubit;

ScreenBinding officesPage();
// `ids` reads the cabinet's agreement and policy group when a load starts.
ScreenBinding clinicsPage(ClinicsRequestIdsReader ids);
// The route's page (arguments MapSearchRouteArgs).
ScreenBinding mapSearchPage();
// The same page pushed directly with the given holders.
ScreenBinding mapSearchScreen(MapCubit* mapCubit, FilterCubit* filterCubit);
