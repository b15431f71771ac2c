#pragma once
// The routes of the bonus-malus request flow, hosted by KBMFlowWrapperRoute.

#include "foundation/routing/route_entry.h"

struct KBMRoutes {
    // The wrapper entry with its child routes; built on first use.
    static const RouteEntry& routers();
};
