#pragma once
// Guard of the mortgage calculator, the first page of the mortgage flow: a draft that was carried
// past the calculator reopens at the page it reached. Later pushes of the calculator pass.

#include "features/mortgage/domain/mortgage_draft_routing.h"
#include "foundation/routing/route_guard.h"

#include <functional>

class DraftRedirectionGuard : public RouteGuard {
public:
    // Asked when the guard runs: the holder may be registered after the route table is built.
    // Null (or no lookup) means no draft holder is available: the calculator opens.
    using Lookup = std::function<IMortgageDraftRouting*()>;
    explicit DraftRedirectionGuard(Lookup lookup);

    QCoro::Task<GuardDecision> onNavigation(NavigationRequest request) override;

private:
    Lookup m_lookup;
};
