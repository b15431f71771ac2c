#pragma once
// The routes of the home tab. The names are what the app links and tests use: keep each as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"

// Types of this feature that its routes hand from one page to the next.
MARLEVO_ROUTE_ARG_TYPE(class, MainScreenCubit)

MARLEVO_ROUTE(MainRoute)
