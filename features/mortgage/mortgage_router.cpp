/*
 * Builds the mortgage flow's nested route tree and the table that maps draft pages to routes.
 * routers makes the wrapper entry at /mortgage_flow as a nested stack whose initial child is the
 * calculator, then lets assignRoutePaths fill in the paths.
 */
#include "features/mortgage/mortgage_router.h"

#include "features/mortgage/mortgage_routes.h"
#include "features/mortgage/draft_redirection_guard.h"

RouteEntry MortgageRouter::routers(std::function<IMortgageDraftRouting*()> drafts) {
    RouteEntry e;
    e.name = MortgageFlowWrapperRoute::name;
    e.explicitPath = QStringLiteral("/mortgage_flow");
    e.nested = NestedRouterKind::stack;
    RouteEntry calculator{.name = MortageCalculatorRoute::name};
    calculator.initial = true;
    // The guard receives the lookup function, not a holder, so the draft holder may be registered
    // after this tree is built.
    calculator.guards = {std::make_shared<DraftRedirectionGuard>(std::move(drafts))};
    e.children = {
        calculator,
        {.name = MortageCalculatorContactInfoRoute::name},
        {.name = MortageCalculatorSuccessRoute::name},
        {.name = MortgageCitySelectionRoute::name},
        {.name = MortgageBankSelectionRoute::name},
        {.name = MortgageEmailValidationRoute::name},
        {.name = MortgageApplicationRoute::name},
        {.name = PolicyholderFormRoute::name},
        {.name = RegistrationDataRoute::name},
        {.name = InsuranceObjectDataRoute::name},
        {.name = MortgagePersonalInfoRoute::name},
        {.name = ContactDataRoute::name},
        {.name = CheckDataRoute::name},
    };
    // The wrapper goes through assignRoutePaths inside a one-element list, and its processed copy
    // is returned.
    QList<RouteEntry> list{e};
    assignRoutePaths(list, true);
    return list.first();
}

const std::map<MortgageFormPages, PageRouteInfo>& MortgageRouter::pagesMap() {
    // Built once, on the first call; every draft page reopens as a fresh entry, isDraft false,
    // with online draw-up not forced off.
    static const std::map<MortgageFormPages, PageRouteInfo> pages = {
        {MortgageFormPages::calculator, MortageCalculatorRoute()},
        {MortgageFormPages::calculatorContactInfo, MortageCalculatorContactInfoRoute({.forcedNoOnlineDrawup = false})},
        {MortgageFormPages::application, MortgageApplicationRoute()},
        {MortgageFormPages::policyholderForm, PolicyholderFormRoute()},
        {MortgageFormPages::registrationData, RegistrationDataRoute({.isDraft = false})},
        {MortgageFormPages::insuranceObjectData, InsuranceObjectDataRoute({.isDraft = false})},
        {MortgageFormPages::personalInfo, MortgagePersonalInfoRoute({.isDraft = false})},
        {MortgageFormPages::contactData, ContactDataRoute()},
        {MortgageFormPages::checkData, CheckDataRoute()},
    };
    return pages;
}
