#include "foundation/routing/route_catalog.h"

#include "foundation/routing/app_routes.h"

const QList<RouteMeta>& allRouteMetas() {
    static const QList<RouteMeta> metas = {
        routeMetaOf<RootRoute>(),
        routeMetaOf<MainRoute>(),
        routeMetaOf<StoreRoute>(),
        routeMetaOf<SosRoute>(),
        routeMetaOf<SupportRoute>(),
        routeMetaOf<MoreRoute>(),
        routeMetaOf<RegisterUserRoute>(),
        routeMetaOf<LoginRoute>(),
        routeMetaOf<LKDmsRoute>(),
        routeMetaOf<OfficesRoute>(),
        routeMetaOf<ClinicsRoute>(),
        routeMetaOf<ServiceLauncherRoute>(),
        routeMetaOf<RecoveryPasswordRoute>(),
        routeMetaOf<ChangeLocaleRoute>(),
        routeMetaOf<PolicyAcceptedRoute>(),
        routeMetaOf<OSAGOErrorRoute>(),
        routeMetaOf<ProductApplicationProcessRoute>(),
        routeMetaOf<KBMFlowWrapperRoute>(),
        routeMetaOf<PreviousKBMRequestsListRoute>(),
        routeMetaOf<KBMScanBlocProviderRoute>(),
        routeMetaOf<KBMRequestSuccessRoute>(),
        routeMetaOf<MortageCalculatorRoute>(),
        routeMetaOf<MortageCalculatorSuccessRoute>(),
        routeMetaOf<MortgageApplicationRoute>(),
        routeMetaOf<PolicyholderFormRoute>(),
        routeMetaOf<ContactDataRoute>(),
        routeMetaOf<CheckDataRoute>(),
        routeMetaOf<OSAGODriversRoute>(),
        routeMetaOf<OSAGOInsuredRoute>(),
        routeMetaOf<OSAGOOwnerRoute>(),
        routeMetaOf<OSAGOPolicyParametersRoute>(),
        routeMetaOf<OSAGOVehicleCategoryRoute>(),
        routeMetaOf<OSAGOVehicleInformationRoute>(),
        routeMetaOf<ProductCountrySelectionRoute>(),
        routeMetaOf<ProductTravelDatesRoute>(),
        routeMetaOf<ProductPurposeOfTheTripRoute>(),
        routeMetaOf<ProductSumInsuredRoute>(),
        routeMetaOf<ProductInsuranceProgramRoute>(),
        routeMetaOf<ProductNumberAndAgeOfLampoonRoute>(),
        routeMetaOf<ProductProgramsRoute>(),
        routeMetaOf<ProductInsuredRoute>(),
        routeMetaOf<MortgagePersonalInfoRoute>(),
        routeMetaOf<RegistrationDataRoute>(),
        routeMetaOf<InsuranceObjectDataRoute>(),
        routeMetaOf<MortageCalculatorContactInfoRoute>(),
        routeMetaOf<MortgageFlowWrapperRoute>(),
        routeMetaOf<EnterToDMSRoute>(),
        routeMetaOf<OSAGOTimelineRoute>(),
        routeMetaOf<OSAGODriverDetailRoute>(),
        routeMetaOf<OSAGOAttachPhotoRoute>(),
        routeMetaOf<OSAGOConfirmationOfPurchaseRoute>(),
        routeMetaOf<OSAGOCarModelRoute>(),
        routeMetaOf<OSAGOAutomobileModelRoute>(),
        routeMetaOf<OSAGOYearOfIssueRoute>(),
        routeMetaOf<OSAGOVehiclePropertiesRoute>(),
        routeMetaOf<OSAGOPurposeUsingVehicleRoute>(),
        routeMetaOf<OSAGOAddressRoute>(),
        routeMetaOf<OSAGOCitizenshipRoute>(),
        routeMetaOf<ProductPreliminaryPriceRoute>(),
        routeMetaOf<ProductConfirmationOfPurchaseRoute>(),
        routeMetaOf<ProductEnteringAnAddressRoute>(),
        routeMetaOf<ProductTravelersRoute>(),
        routeMetaOf<ProductTravelerRoute>(),
        routeMetaOf<MortgageBankSelectionRoute>(),
        routeMetaOf<MortgageCitySelectionRoute>(),
        routeMetaOf<MortgageEmailValidationRoute>(),
        routeMetaOf<PolicyDetailRoute>(),
        routeMetaOf<PolicyProlongRoute>(),
        routeMetaOf<PolicyNextPaymentRoute>(),
        routeMetaOf<PolicyMakeChangesRoute>(),
        routeMetaOf<PolicyConfirmationOfPurchaseRoute>(),
        routeMetaOf<PolicyReportRoute>(),
        routeMetaOf<KBMRequestFormKBMInfoRoute>(),
        routeMetaOf<KBMRequestFormContactInfoRoute>(),
        routeMetaOf<KBMRequestDetailsBlocProviderRoute>(),
        routeMetaOf<MapSearchRoute>(),
        routeMetaOf<ProfileDetailsRoute>(),
        routeMetaOf<DeletePersonalAccountRoute>(),
        routeMetaOf<StoriesRoute>(),
    };
    return metas;
}

const RouteMeta* findRouteMeta(const QString& name) {
    static const QHash<QString, const RouteMeta*> byName = [] {
        QHash<QString, const RouteMeta*> h;
        for (const RouteMeta& m : allRouteMetas()) h.insert(m.name, &m);
        return h;
    }();
    return byName.value(name, nullptr);
}

PageRouteInfo completeRouteArgs(const PageRouteInfo& route) {
    const RouteMeta* meta = findRouteMeta(route.routeName());
    if (!meta) throw NavigationError(NavigationError::Kind::unknownRoute, route.routeName());
    if (!meta->hasArgs()) {
        if (route.hasArgs())
            throw NavigationError(NavigationError::Kind::wrongArguments, route.routeName(), route.argsBox()->className());
        return route;
    }
    if (!route.hasArgs()) {
        if (!meta->hasDefaultArgs()) throw NavigationError(NavigationError::Kind::argumentsRequired, route.routeName());
        return PageRouteInfo(route.routeName(), meta->defaultArgs);
    }
    if (route.argsBox()->className() != meta->argsClassName)
        throw NavigationError(NavigationError::Kind::wrongArguments, route.routeName(), route.argsBox()->className());
    return route;
}
