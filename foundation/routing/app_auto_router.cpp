#include "foundation/routing/app_auto_router.h"

#include "foundation/routing/app_routes.h"
#include "foundation/routing/kbm_routes.h"
#include "foundation/routing/mortgage_router.h"
#include "foundation/routing/product_country_selection_guard.h"

#include <QtDebug>

AppAutoRouter::AppAutoRouter(QObject* parent) : AppAutoRouter(nullptr, parent) {}

AppAutoRouter::AppAutoRouter(ScreenRegistry* screens, QObject* parent)
    : StackRouter(appRoutes(), nullptr, nullptr, parent) {
    setScreens(screens);
}

QList<RouteEntry> AppAutoRouter::appRoutes() {
    auto entry = [](const QString& name) { return RouteEntry{.name = name}; };

    RouteEntry root = entry(RootRoute::name);
    root.explicitPath = QStringLiteral("/");
    root.nested = NestedRouterKind::tabs;
    root.children = {entry(MainRoute::name), entry(StoreRoute::name), entry(SosRoute::name),
                     entry(SupportRoute::name), entry(MoreRoute::name)};

    RouteEntry lkDms = entry(LKDmsRoute::name);
    lkDms.explicitPath = QStringLiteral("/l_k_dms_screen");

    RouteEntry policyAccepted = entry(PolicyAcceptedRoute::name);
    policyAccepted.fullscreenDialog = true;

    RouteEntry countrySelection = entry(ProductCountrySelectionRoute::name);
    countrySelection.guards = {std::make_shared<ProductCountrySelectionGuard>()};

    QList<RouteEntry> routes = {
        root,
        entry(RegisterUserRoute::name),
        entry(ProfileDetailsRoute::name),
        entry(EnterToDMSRoute::name),
        entry(LoginRoute::name),
        lkDms,
        entry(OfficesRoute::name),
        entry(ClinicsRoute::name),
        entry(PolicyDetailRoute::name),
        entry(StoriesRoute::name),
        entry(ServiceLauncherRoute::name),
        entry(MapSearchRoute::name),
        entry(RecoveryPasswordRoute::name),
        entry(ChangeLocaleRoute::name),
        entry(PolicyProlongRoute::name),
        policyAccepted,
        entry(PolicyMakeChangesRoute::name),
        entry(PolicyNextPaymentRoute::name),
        entry(PolicyReportRoute::name),
        entry(PolicyConfirmationOfPurchaseRoute::name),
        entry(DeletePersonalAccountRoute::name),
        entry(OSAGOAddressRoute::name),
        entry(OSAGOAutomobileModelRoute::name),
        entry(OSAGOCarModelRoute::name),
        entry(OSAGOCitizenshipRoute::name),
        entry(OSAGODriversRoute::name),
        entry(OSAGODriverDetailRoute::name),
        entry(OSAGOErrorRoute::name),
        entry(OSAGOInsuredRoute::name),
        entry(OSAGOOwnerRoute::name),
        entry(OSAGOPolicyParametersRoute::name),
        entry(OSAGOPurposeUsingVehicleRoute::name),
        entry(OSAGOTimelineRoute::name),
        entry(OSAGOVehicleCategoryRoute::name),
        entry(OSAGOVehicleInformationRoute::name),
        entry(OSAGOVehiclePropertiesRoute::name),
        entry(OSAGOYearOfIssueRoute::name),
        entry(OSAGOConfirmationOfPurchaseRoute::name),
        entry(OSAGOAttachPhotoRoute::name),
        countrySelection,
        entry(ProductTravelDatesRoute::name),
        entry(ProductPurposeOfTheTripRoute::name),
        entry(ProductSumInsuredRoute::name),
        entry(ProductInsuranceProgramRoute::name),
        entry(ProductNumberAndAgeOfLampoonRoute::name),
        entry(ProductProgramsRoute::name),
        entry(ProductPreliminaryPriceRoute::name),
        entry(ProductInsuredRoute::name),
        entry(ProductTravelersRoute::name),
        entry(ProductTravelerRoute::name),
        entry(ProductEnteringAnAddressRoute::name),
        entry(ProductConfirmationOfPurchaseRoute::name),
        entry(ProductApplicationProcessRoute::name),
        KBMRoutes::routers(),
        MortgageRouter::routers(),
    };
    assignRoutePaths(routes, true);
    return routes;
}

void AppAutoRouter::start(const QString& initialPath) {
    if (!pages().isEmpty()) return;
    auto open = [this](const QString& path) {
        try {
            // The root page is unguarded, so it is in place when this returns.
            (void)run(preparePath(path), Mode::push);
        } catch (const NavigationError& e) {
            qWarning("The start path cannot be opened: %s", e.what());
        }
    };
    open(initialPath);
    if (pages().isEmpty() && initialPath != QLatin1String("/")) open(QStringLiteral("/"));
}

#include "moc_app_auto_router.cpp"
