/*
 * Builds the flow's route tree once: the wrapper at an explicit path with a stack of six children,
 * the history first and marked initial. assignRoutePaths then fills in the paths.
 */
#include "features/kbm/kbm_routes.h"

const RouteEntry& KBMRoutes::routers() {
    // A function-local static, so the tree is built on the first call and every later call returns
    // the same entry.
    static const RouteEntry entry = [] {
        RouteEntry e;
        e.name = KBMFlowWrapperRoute::name;
        e.explicitPath = QStringLiteral("/kbm_flow_wrapper");
        e.nested = NestedRouterKind::stack;
        RouteEntry first{.name = PreviousKBMRequestsListRoute::name};
        first.initial = true;
        e.children = {
            first,
            {.name = KBMScanBlocProviderRoute::name},
            {.name = KBMRequestDetailsBlocProviderRoute::name},
            {.name = KBMRequestFormContactInfoRoute::name},
            {.name = KBMRequestFormKBMInfoRoute::name},
            {.name = KBMRequestSuccessRoute::name},
        };
        QList<RouteEntry> list{e};
        // The paths are assigned on a one-element list and the filled wrapper is copied out.
        assignRoutePaths(list, true);
        return list.first();
    }();
    return entry;
}
