#pragma once
// The routes of the mortgage purchase flow, hosted by MortgageFlowWrapperRoute.

#include "features/mortgage/domain/mortgage_draft_routing.h"
#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_entry.h"

#include <map>

struct MortgageRouter {
    // The wrapper entry with its child routes; built on first use.
    static const RouteEntry& routers();
    // The route value that reopens a draft at its last page.
    static const std::map<MortgageFormPages, PageRouteInfo>& pagesMap();
};
