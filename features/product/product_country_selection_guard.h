#pragma once
// Guard of the countries step of a travel purchase: a trip within Russia has its country chosen
// already, so the purchase goes straight on to the travel dates.

#include "features/product/domain/product_draft_routing.h"
#include "foundation/routing/route_guard.h"

#include <functional>

class ProductCountrySelectionGuard : public RouteGuard {
public:
    // Asked when the guard runs: the holder may be registered after the route table is built.
    // Null (or no lookup) means no travel draft holder is available: the countries step opens.
    using Lookup = std::function<IProductDraftRouting*()>;
    explicit ProductCountrySelectionGuard(Lookup lookup);

    QCoro::Task<GuardDecision> onNavigation(NavigationRequest request) override;

private:
    Lookup m_lookup;
};
