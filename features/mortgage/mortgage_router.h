#pragma once
// The routes of the mortgage purchase flow, hosted by MortgageFlowWrapperRoute.

#include "features/mortgage/domain/mortgage_draft_routing.h"
#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_entry.h"

#include <functional>
#include <map>

struct MortgageRouter {
    // The wrapper entry with its child routes; the calculator's guard asks `drafts` for the draft
    // holder when it runs.
    static RouteEntry routers(std::function<IMortgageDraftRouting*()> drafts);
    // The route value that reopens a draft at its last page.
    static const std::map<MortgageFormPages, PageRouteInfo>& pagesMap();
};
