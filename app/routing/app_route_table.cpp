// The app's route table and route classes, gathered from the feature modules.

#include "foundation/di/feature_module.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/route_catalog.h"

#include <QHash>

#include <algorithm>

namespace {
// The top-level order the table has always had; a module's entries not named here follow, in the
// order of the modules.
const QStringList& keptTopLevelOrder() {
    // A name's index in this list is its sort rank. Only top-level entries are ranked; children
    // keep the order their module gave them.
    static const QStringList names = {
        "RootRoute", "RegisterUserRoute", "ProfileDetailsRoute", "EnterToDMSRoute", "LoginRoute", "LKDmsRoute",
        "OfficesRoute", "ClinicsRoute", "PolicyDetailRoute", "StoriesRoute", "ServiceLauncherRoute", "MapSearchRoute",
        "RecoveryPasswordRoute", "ChangeLocaleRoute", "PolicyProlongRoute", "PolicyAcceptedRoute",
        "PolicyMakeChangesRoute", "PolicyNextPaymentRoute", "PolicyReportRoute", "PolicyConfirmationOfPurchaseRoute",
        "DeletePersonalAccountRoute", "OSAGOAddressRoute", "OSAGOAutomobileModelRoute", "OSAGOCarModelRoute",
        "OSAGOCitizenshipRoute", "OSAGODriversRoute", "OSAGODriverDetailRoute", "OSAGOErrorRoute", "OSAGOInsuredRoute",
        "OSAGOOwnerRoute", "OSAGOPolicyParametersRoute", "OSAGOPurposeUsingVehicleRoute", "OSAGOTimelineRoute",
        "OSAGOVehicleCategoryRoute", "OSAGOVehicleInformationRoute", "OSAGOVehiclePropertiesRoute",
        "OSAGOYearOfIssueRoute", "OSAGOConfirmationOfPurchaseRoute", "OSAGOAttachPhotoRoute",
        "ProductCountrySelectionRoute", "ProductTravelDatesRoute", "ProductPurposeOfTheTripRoute",
        "ProductSumInsuredRoute", "ProductInsuranceProgramRoute", "ProductNumberAndAgeOfLampoonRoute",
        "ProductProgramsRoute", "ProductPreliminaryPriceRoute", "ProductInsuredRoute", "ProductTravelersRoute",
        "ProductTravelerRoute", "ProductEnteringAnAddressRoute", "ProductConfirmationOfPurchaseRoute",
        "ProductApplicationProcessRoute", "KBMFlowWrapperRoute", "MortgageFlowWrapperRoute",
    };
    return names;
}
} // namespace

// Collects every module's top-level entries, orders them by the kept list, then assigns paths.
// Example: for collected entries [X, LoginRoute, RootRoute] the ranks are [kept.size(), 4, 0], so
// the result is [RootRoute, LoginRoute, X].
QList<RouteEntry> appRouteTable() {
    QList<RouteEntry> routes;
    // Modules without routeEntries are skipped, and the order of featureModules sets the order
    // before sorting.
    for (const FeatureModule* feature : featureModules())
        if (feature->routeEntries) routes += feature->routeEntries();
    const QStringList& kept = keptTopLevelOrder();
    auto rank = [&kept](const RouteEntry& e) {
        const qsizetype i = kept.indexOf(e.name);
        // Every unlisted name gets the same rank, kept.size(), which puts it after all listed
        // ones.
        return i < 0 ? kept.size() : i;
    };
    // A stable sort keeps entries of equal rank in collection order, so unlisted entries stay in
    // module order; an unstable sort could shuffle them.
    std::stable_sort(routes.begin(), routes.end(),
                     [&rank](const RouteEntry& a, const RouteEntry& b) { return rank(a) < rank(b); });
    // Paths are assigned only after the final order is set.
    assignRoutePaths(routes, true);
    return routes;
}

const QList<RouteMeta>& allRouteMetas() {
    // The list is built once, on the first call. Later calls return the same list, so a module's
    // routes function runs only once.
    static const QList<RouteMeta> metas = [] {
        QList<RouteMeta> all;
        for (const FeatureModule* feature : featureModules())
            if (feature->routes) all += feature->routes();
        return all;
    }();
    return metas;
}
