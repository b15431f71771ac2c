#include "features/product/product_country_selection_guard.h"

#include "features/product/product_routes.h"
#include "foundation/di/service_locator.h"

ProductCountrySelectionGuard::ProductCountrySelectionGuard(Lookup lookup) : m_lookup(std::move(lookup)) {
    if (!m_lookup) {
        m_lookup = []() -> IProductDraftRouting* {
            if (!locator().isRegistered<IProductDraftRouting>()) return nullptr;
            return locator().get<IProductDraftRouting>().get();
        };
    }
}

QCoro::Task<GuardDecision> ProductCountrySelectionGuard::onNavigation(NavigationRequest) {
    IProductDraftRouting* drafts = m_lookup();
    if (!drafts || !drafts->currentDraftInRussia()) co_return GuardDecision::proceed();
    drafts->updateCurrentDraftIfInRussian();
    co_return GuardDecision::redirect(ProductTravelDatesRoute({.isDraft = false}));
}
