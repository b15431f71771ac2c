/*
 * Wires the OSAGO feature into the app: it registers the feature's services with the locator,
 * lists its routes and route entries, and binds each route name to its flow screen. All of these,
 * with two hooks, are gathered in the osagoModule descriptor. Factories resolve their dependencies
 * through locator() only when an instance is built, so a dependency need only be registered by
 * then, not before its user. The cubits, image picker and photo store are lazy singletons; the API
 * and repository are registered as factories.
 */
#include "features/osago/osago_module.h"

#include "features/osago/data/osago_api.h"
#include "features/osago/data/osago_network_repository.h"
#include "features/osago/data/osago_photo_store.h"
#include "features/osago/domain/osago_attach_document_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_vehicle_information_cubit.h"
#include "features/osago/osago_routes.h"
#include "features/osago/presentation/osago_flow_screens.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "features/osago/presentation/buy/osago_draft_actions.h"
#include "features/osago/presentation/photos/osago_platform_image_picker.h"
#include "features/osago/presentation/timeline/osago_out_dialog.h"
#include "features/osago/presentation/widgets/osago_kit.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/screen_registry.h"
#include "libs/base/clock.h"
#include "libs/talker_service/talker_service.h"

namespace {
// Returns the raw pointer held by the locator's router instance. It is passed by address to the
// image picker, so the lookup happens when the picker calls it, not at registration.
StackRouter* rootRouter() { return locator().find<AppAutoRouter>().get(); }

void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // Runs before the registrations below; the helper services look up the draft cubit and
    // analytics only when called, so registering those later is enough.
    installOSAGOHelpers();
    l.registerLazySingleton<OSAGOVehicleInformationCubit>([] {
        return std::make_shared<OSAGOVehicleInformationCubit>(locator().ref<IAppSecureStorage>(),
                                                              locator().ref<TalkerService>());
    });
    l.registerFactory<OSAGOApi>([] { return std::make_shared<OSAGOApi>(locator().ref<DioContainer>()); });
    // Each repository wraps the OSAGOApi it gets from that factory. The lambda names the interface
    // pointer type so that it matches the registration.
    l.registerFactory<OSAGORepository>([]() -> std::shared_ptr<OSAGORepository> {
        return std::make_shared<OSAGONetworkRepository>(locator().get<OSAGOApi>());
    });
    l.registerLazySingleton<OSAGOImagePicker>(
        []() -> std::shared_ptr<OSAGOImagePicker> { return OSAGOPlatformImagePicker::forThisPlatform(&rootRouter); });
    l.registerLazySingleton<OSAGOPhotoStore>([] { return std::make_shared<OSAGOPhotoStore>(); });
    // The attach-document cubit and the draft cubit each get a repository from the factory, but
    // they share the one lazy photo store instance.
    l.registerLazySingleton<OSAGOAttachDocumentCubit>([] {
        return std::make_shared<OSAGOAttachDocumentCubit>(locator().get<OSAGORepository>(), locator().get<OSAGOImagePicker>(),
                                                          locator().get<OSAGOPhotoStore>());
    });
    l.registerLazySingleton<OSAGODraftCubit>([] {
        return std::make_shared<OSAGODraftCubit>(locator().get<OSAGORepository>(), locator().ref<IAppSecureStorage>(),
                                                 locator().ref<TalkerService>(), Clock::system(),
                                                 locator().get<OSAGOPhotoStore>());
    });
}

// The three lists (routes, route entries and screens) cover the same 18 routes, in different
// orders.
QList<RouteMeta> routes() {
    return {
        routeMetaOf<OSAGOErrorRoute>(),
        routeMetaOf<OSAGODriversRoute>(),
        routeMetaOf<OSAGOInsuredRoute>(),
        routeMetaOf<OSAGOOwnerRoute>(),
        routeMetaOf<OSAGOPolicyParametersRoute>(),
        routeMetaOf<OSAGOVehicleCategoryRoute>(),
        routeMetaOf<OSAGOVehicleInformationRoute>(),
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
    };
}

QList<RouteEntry> routeEntries() {
    return {
        {.name = OSAGOAddressRoute::name},
        {.name = OSAGOAutomobileModelRoute::name},
        {.name = OSAGOCarModelRoute::name},
        {.name = OSAGOCitizenshipRoute::name},
        {.name = OSAGODriversRoute::name},
        {.name = OSAGODriverDetailRoute::name},
        {.name = OSAGOErrorRoute::name},
        {.name = OSAGOInsuredRoute::name},
        {.name = OSAGOOwnerRoute::name},
        {.name = OSAGOPolicyParametersRoute::name},
        {.name = OSAGOPurposeUsingVehicleRoute::name},
        {.name = OSAGOTimelineRoute::name},
        {.name = OSAGOVehicleCategoryRoute::name},
        {.name = OSAGOVehicleInformationRoute::name},
        {.name = OSAGOVehiclePropertiesRoute::name},
        {.name = OSAGOYearOfIssueRoute::name},
        {.name = OSAGOConfirmationOfPurchaseRoute::name},
        {.name = OSAGOAttachPhotoRoute::name},
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(OSAGOErrorRoute::name, OSAGOFlowScreens::error());
    r.registerScreen(OSAGODriversRoute::name, OSAGOFlowScreens::drivers());
    r.registerScreen(OSAGOInsuredRoute::name, OSAGOFlowScreens::insured());
    r.registerScreen(OSAGOOwnerRoute::name, OSAGOFlowScreens::owner());
    r.registerScreen(OSAGOPolicyParametersRoute::name, OSAGOFlowScreens::policyParameters());
    r.registerScreen(OSAGOVehicleCategoryRoute::name, OSAGOFlowScreens::vehicleCategory());
    r.registerScreen(OSAGOVehicleInformationRoute::name, OSAGOFlowScreens::vehicleInformation());
    r.registerScreen(OSAGOTimelineRoute::name, OSAGOFlowScreens::timeline());
    r.registerScreen(OSAGODriverDetailRoute::name, OSAGOFlowScreens::driverDetail());
    r.registerScreen(OSAGOAttachPhotoRoute::name, OSAGOFlowScreens::attachPhoto());
    r.registerScreen(OSAGOConfirmationOfPurchaseRoute::name, OSAGOFlowScreens::confirmationOfPurchase());
    r.registerScreen(OSAGOCarModelRoute::name, OSAGOFlowScreens::carModel());
    r.registerScreen(OSAGOAutomobileModelRoute::name, OSAGOFlowScreens::automobileModel());
    r.registerScreen(OSAGOYearOfIssueRoute::name, OSAGOFlowScreens::yearOfIssue());
    r.registerScreen(OSAGOVehiclePropertiesRoute::name, OSAGOFlowScreens::vehicleProperties());
    r.registerScreen(OSAGOPurposeUsingVehicleRoute::name, OSAGOFlowScreens::purposeUsingVehicle());
    r.registerScreen(OSAGOAddressRoute::name, OSAGOFlowScreens::address());
    r.registerScreen(OSAGOCitizenshipRoute::name, OSAGOFlowScreens::citizenship());
}

// The name is ignored; ref builds the lazy draft cubit on the first build if nothing asked for it
// earlier.
void onProvidersBuilt(const QString&) {
    // Each build starts with no OSAGO loading shown.
    locator().ref<OSAGODraftCubit>().resetLoading();
}

// Product links naming OSAGO open its buy sheet.
void installAppHooks() { OSAGOBuyModal::install(); }
} // namespace

// Designated initializers must follow FeatureModule's member order, so a new hook goes in at its
// declared place.
const FeatureModule osagoModule{
    .name = "osago",
    .registerServices = registerServices,
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
    .onProvidersBuilt = onProvidersBuilt,
    .installAppHooks = installAppHooks,
};

// The four helpers share one set of services whose lambdas look up the locator each time they are
// called, so a helper sees whatever is registered at that moment.
void installOSAGOHelpers() {
    const OSAGOHelperServices services{
        .drafts = [] { return locator().find<OSAGODraftCubit>().get(); },
        .rootRouter = []() -> RouterBase* { return rootRouter(); },
        .analytics = [] { return locator().find<AnalyticsService>().get(); },
    };
    // Function-local statics are built only on the first call, using that call's services. A later
    // call builds a new services value but reuses the same four objects and passes them to
    // setInstance again.
    static auto* kit = new OSAGOKit(services);
    static auto* draftActions = new OSAGODraftActions(services);
    static auto* buyModal = new OSAGOBuyModal(services);
    static auto* exitDialog = new OSAGOExit(services);
    OSAGOKit::setInstance(kit);
    OSAGODraftActions::setInstance(draftActions);
    OSAGOBuyModal::setInstance(buyModal);
    OSAGOExit::setInstance(exitDialog);
}
