/*
 * Builds the three exits of a purchase step from the nearest stack router of the page being built:
 * open pushes a route without awaiting it, back pops it, and showError raises the app's error
 * banner.
 */
#include "features/mortgage/presentation/mortgage_step_navigation.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"

#include <QPointer>

MortgageStepNavigation MortgageStepNavigation::of(PageBuildContext& ctx) {
    // Held weakly, so a call made after the router is gone does nothing.
    QPointer<StackRouter> flow(ctx.router.nearestStackRouter());
    MortgageStepNavigation nav;
    nav.open = [flow](PageRouteInfo route) {
        if (flow) detach(flow->push(std::move(route)));
    };
    nav.back = [flow]() {
        if (flow) flow->pop();
    };
    nav.showError = [](const QString& message) { OverlayService::instance().showError(message); };
    return nav;
}
