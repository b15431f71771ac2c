#pragma once
// The routes of the language choice. The names are what the app links and tests use: keep each as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"

MARLEVO_ROUTE(ChangeLocaleRoute)
