#pragma once
// The app's first page, under every other: features pop back to it by this name.

#include "foundation/routing/page_route_info.h"

MARLEVO_ROUTE(RootRoute)
