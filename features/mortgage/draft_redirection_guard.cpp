/*
 * Decides on each navigation whether the calculator opens or redirects to the page the current
 * draft last reached. It uses the router's depth, the draft holder from the lookup and
 * MortgageRouter::pagesMap.
 */
#include "features/mortgage/draft_redirection_guard.h"

#include "features/mortgage/mortgage_router.h"
#include "foundation/routing/stack_router.h"

DraftRedirectionGuard::DraftRedirectionGuard(Lookup lookup) : m_lookup(std::move(lookup)) {}

QCoro::Task<GuardDecision> DraftRedirectionGuard::onNavigation(NavigationRequest request) {
    // Only the flow's first page reopens a draft; the calculator pushed later opens as asked.
    if (request.router && request.router->depth() > 0) co_return GuardDecision::proceed();
    IMortgageDraftRouting* drafts = m_lookup ? m_lookup() : nullptr;
    if (!drafts || !drafts->currentDraftHasCalculation()) co_return GuardDecision::proceed();
    const std::optional<MortgageFormPages> last = drafts->currentDraftLastPage();
    // A draft without a page, or one that stopped at the calculator, opens the calculator as
    // asked.
    if (!last || *last == MortgageFormPages::calculator) co_return GuardDecision::proceed();
    const auto& pages = MortgageRouter::pagesMap();
    auto it = pages.find(*last);
    // A page with no route in the map also proceeds.
    if (it == pages.end()) co_return GuardDecision::proceed();
    co_return GuardDecision::redirect(it->second);
}
