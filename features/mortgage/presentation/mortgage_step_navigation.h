#pragma once
// Where a purchase step goes after "further": on to the next route, back to the page that opened
// it (editing from the check of data), or nowhere with an error banner. Tests pass recorders.

#include "foundation/routing/page_route_info.h"
#include "foundation/routing/screen_registry.h"

#include <functional>

struct MortgageStepNavigation {
    std::function<void(PageRouteInfo)> open;
    std::function<void()> back;
    std::function<void(const QString& message)> showError;

    // The flow's router of the page being built, and the app's error banner.
    static MortgageStepNavigation of(PageBuildContext& ctx);
};
