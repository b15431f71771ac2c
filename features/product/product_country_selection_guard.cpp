/*
 * Sends the countries step on to the travel dates when the current draft's trip is in Russia,
 * updating the draft first. Otherwise the navigation proceeds as asked.
 */
#include "features/product/product_country_selection_guard.h"

#include "features/product/product_routes.h"

ProductCountrySelectionGuard::ProductCountrySelectionGuard(Lookup lookup) : m_lookup(std::move(lookup)) {}

QCoro::Task<GuardDecision> ProductCountrySelectionGuard::onNavigation(NavigationRequest) {
    IProductDraftRouting* drafts = m_lookup ? m_lookup() : nullptr;
    if (!drafts || !drafts->currentDraftInRussia()) co_return GuardDecision::proceed();
    drafts->updateCurrentDraftIfInRussian();
    co_return GuardDecision::redirect(ProductTravelDatesRoute({.isDraft = false}));
}
