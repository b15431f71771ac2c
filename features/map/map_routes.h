#pragma once
// The routes of the maps of offices and clinics and their arguments. The names are what the app links and tests use:
// keep each exactly as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"

#include <QString>
#include <optional>

// Types of this feature that its routes hand from one page to the next.
MARLEVO_ROUTE_ARG_TYPE(class, MapCubit)
MARLEVO_ROUTE_ARG_TYPE(class, FilterCubit)

struct MapSearchRouteArgs {
    std::optional<QString> key;
    Required<HolderRef<MapCubit>> mapCubit;
    Required<HolderRef<FilterCubit>> filterCubit;
};
MARLEVO_ROUTE_ARGS(MapSearchRouteArgs, (key, mapCubit, filterCubit))

MARLEVO_ROUTE(OfficesRoute)
MARLEVO_ROUTE(ClinicsRoute)
MARLEVO_ROUTE_WITH_ARGS(MapSearchRoute)
