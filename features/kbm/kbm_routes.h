#pragma once
// The routes of the bonus-malus requests and their arguments. The names are what the app links and tests use:
// keep each exactly as it is.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/route_args.h"
#include "foundation/routing/route_entry.h"

#include <QString>
#include <memory>
#include <optional>

// Types of this feature that its routes hand from one page to the next.
MARLEVO_ROUTE_ARG_TYPE(struct, KBMRequestEntity)

struct KBMRequestFormKBMInfoRouteArgs {
    Required<std::shared_ptr<const KBMRequestEntity>> kbm;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(KBMRequestFormKBMInfoRouteArgs, (kbm, key))

struct KBMRequestFormContactInfoRouteArgs {
    Required<std::shared_ptr<const KBMRequestEntity>> kbm;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(KBMRequestFormContactInfoRouteArgs, (kbm, key))

struct KBMRequestDetailsBlocProviderRouteArgs {
    Required<QString> id;
    std::optional<QString> key;
};
MARLEVO_ROUTE_ARGS(KBMRequestDetailsBlocProviderRouteArgs, (id, key))

MARLEVO_ROUTE(KBMFlowWrapperRoute)
MARLEVO_ROUTE(PreviousKBMRequestsListRoute)
MARLEVO_ROUTE(KBMScanBlocProviderRoute)
MARLEVO_ROUTE(KBMRequestSuccessRoute)
MARLEVO_ROUTE_WITH_ARGS(KBMRequestFormKBMInfoRoute)
MARLEVO_ROUTE_WITH_ARGS(KBMRequestFormContactInfoRoute)
MARLEVO_ROUTE_WITH_ARGS(KBMRequestDetailsBlocProviderRoute)

// The flow hosted by KBMFlowWrapperRoute: the wrapper entry with its child routes, built on first use.
struct KBMRoutes {
    static const RouteEntry& routers();
};
