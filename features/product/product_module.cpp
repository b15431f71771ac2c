/*
 * Wires the travel purchase into the app. registerServices puts one shared draft holder in the
 * locator under two types and adds a repository factory. routes and routeEntries list the
 * purchase's routes and guard the countries step, and registerScreens binds each route name to its
 * screen. installProductHelpers builds the helper objects once and gives them lookups that ask the
 * locator at each call, so they follow whatever is registered later.
 */
#include "features/product/product_module.h"

#include "features/product/data/product_network_repository.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/product/presentation/product_screens.h"
#include "features/product/presentation/welcome/product_welcome_modal.h"
#include "features/product/presentation/widgets/product_draft_actions.h"
#include "features/product/presentation/steps/product_step_screens.h"
#include "features/product/product_country_selection_guard.h"
#include "features/product/product_routes.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/screen_registry.h"
#include "libs/base/clock.h"
#include "libs/talker_service/talker_service.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // Runs before the draft holder is registered. The helpers hold only lookups, so they find the
    // holder when they are first used.
    installProductHelpers();
    auto productDrafts =
        std::make_shared<ProductDraftCubit>(l.ref<IAppSecureStorage>(), l.ref<TalkerService>(), l.ref<Clock>());
    // The same object is registered again below as IProductDraftRouting, so the screens and the
    // countries guard work on one draft.
    l.registerSingleton<ProductDraftCubit>(productDrafts);
    // The countries step's guard reads the draft through this.
    l.registerSingleton<IProductDraftRouting>(std::shared_ptr<IProductDraftRouting>(productDrafts));
    // Unlike the draft holder, this is registered as a factory. The lambda reads the locator's
    // network container and clock when it runs, not at registration.
    l.registerFactory<ProductRepository>([]() -> std::shared_ptr<ProductRepository> {
        return std::make_shared<ProductNetworkRepository>(locator().ref<DioContainer>(), locator().ref<Clock>());
    });
}

// Lists the same fourteen routes as routeEntries and registerScreens, in a different order.
QList<RouteMeta> routes() {
    return {
        routeMetaOf<ProductApplicationProcessRoute>(),
        routeMetaOf<ProductCountrySelectionRoute>(),
        routeMetaOf<ProductTravelDatesRoute>(),
        routeMetaOf<ProductPurposeOfTheTripRoute>(),
        routeMetaOf<ProductSumInsuredRoute>(),
        routeMetaOf<ProductInsuranceProgramRoute>(),
        routeMetaOf<ProductNumberAndAgeOfLampoonRoute>(),
        routeMetaOf<ProductProgramsRoute>(),
        routeMetaOf<ProductInsuredRoute>(),
        routeMetaOf<ProductPreliminaryPriceRoute>(),
        routeMetaOf<ProductConfirmationOfPurchaseRoute>(),
        routeMetaOf<ProductEnteringAnAddressRoute>(),
        routeMetaOf<ProductTravelersRoute>(),
        routeMetaOf<ProductTravelerRoute>(),
    };
}

// The countries step's guard asks at each navigation: the holder is registered after the route table.
IProductDraftRouting* registeredDraftRouting() { return locator().find<IProductDraftRouting>().get(); }

QList<RouteEntry> routeEntries() {
    // Only the countries step gets a guard. registeredDraftRouting is passed as a function and is
    // not called here.
    RouteEntry countrySelection{.name = ProductCountrySelectionRoute::name};
    countrySelection.guards = {std::make_shared<ProductCountrySelectionGuard>(registeredDraftRouting)};
    return {
        countrySelection,
        {.name = ProductTravelDatesRoute::name},
        {.name = ProductPurposeOfTheTripRoute::name},
        {.name = ProductSumInsuredRoute::name},
        {.name = ProductInsuranceProgramRoute::name},
        {.name = ProductNumberAndAgeOfLampoonRoute::name},
        {.name = ProductProgramsRoute::name},
        {.name = ProductPreliminaryPriceRoute::name},
        {.name = ProductInsuredRoute::name},
        {.name = ProductTravelersRoute::name},
        {.name = ProductTravelerRoute::name},
        {.name = ProductEnteringAnAddressRoute::name},
        {.name = ProductConfirmationOfPurchaseRoute::name},
        {.name = ProductApplicationProcessRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(ProductApplicationProcessRoute::name, ProductScreens::applicationProcess());
    r.registerScreen(ProductCountrySelectionRoute::name, ProductStepScreens::countrySelection());
    r.registerScreen(ProductTravelDatesRoute::name, ProductStepScreens::travelDates());
    r.registerScreen(ProductPurposeOfTheTripRoute::name, ProductStepScreens::purposeOfTheTrip());
    r.registerScreen(ProductSumInsuredRoute::name, ProductStepScreens::sumInsured());
    r.registerScreen(ProductInsuranceProgramRoute::name, ProductStepScreens::insuranceProgram());
    r.registerScreen(ProductNumberAndAgeOfLampoonRoute::name, ProductStepScreens::numberAndAgeOfLampoon());
    r.registerScreen(ProductProgramsRoute::name, ProductStepScreens::programs());
    r.registerScreen(ProductInsuredRoute::name, ProductScreens::insured());
    r.registerScreen(ProductPreliminaryPriceRoute::name, ProductScreens::preliminaryPrice());
    r.registerScreen(ProductConfirmationOfPurchaseRoute::name, ProductScreens::confirmationOfPurchase());
    r.registerScreen(ProductEnteringAnAddressRoute::name, ProductScreens::enteringAnAddress());
    r.registerScreen(ProductTravelersRoute::name, ProductStepScreens::travelers());
    r.registerScreen(ProductTravelerRoute::name, ProductStepScreens::traveler());
}

// Product links to travel and mortgage open their entry sheet.
void installAppHooks() { ProductWelcomeModal::install(); }
} // namespace

const FeatureModule productModule{
    .name = "product",
    .registerServices = registerServices,
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
    .installAppHooks = installAppHooks,
};

void installProductHelpers() {
    // Lookups, not objects: each call asks the locator again, so a test's own registrations are
    // picked up.
    const ProductHelperServices services{
        .drafts = [] { return locator().find<ProductDraftCubit>().get(); },
        .rootRouter = []() -> RouterBase* { return locator().find<AppAutoRouter>().get(); },
    };
    // Function-local statics, so the two helpers are built on the first call only and are never
    // deleted. Later calls, such as a test's, install the same objects again through setInstance.
    static auto* welcome = new ProductWelcomeModal(services);
    static auto* draftActions = new ProductDraftActions(services);
    ProductWelcomeModal::setInstance(welcome);
    ProductDraftActions::setInstance(draftActions);
}
