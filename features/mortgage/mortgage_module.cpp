/*
 * Registers the mortgage feature with the app: its services in the service locator, the metadata
 * of its routes, the nested route tree and the screen bound to each route name. The four
 * registration functions are gathered into the mortgageModule value the app reads. Most services
 * are lazy singletons built on first lookup, so those that depend on other services resolve them
 * only then. installMortgageHelpers sets up the draft actions helper, whose lookups of the draft
 * cubit and root router also happen only when they are called.
 */
#include "features/mortgage/mortgage_module.h"

#include "features/mortgage/data/mortgage_repository.h"
#include "features/mortgage/domain/calculation_cubit.h"
#include "features/mortgage/domain/mortgage_cubit.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/domain/subj_edit_cubit.h"
#include "features/mortgage/mortgage_calculator/data/mortage_calc.h"
#include "features/mortgage/mortgage_calculator/domain/insurance_precalculation_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "features/mortgage/mortgage_calculator/presentation/calculator_page.h"
#include "features/mortgage/mortgage_calculator/presentation/mortgage_picker_pages.h"
#include "features/mortgage/mortgage_calculator/presentation/results_page.h"
#include "features/mortgage/mortgage_router.h"
#include "features/mortgage/mortgage_routes.h"
#include "features/mortgage/presentation/application/mortgage_application_page.h"
#include "features/mortgage/presentation/check_data/check_data_page.h"
#include "features/mortgage/presentation/contact_data/contact_data_page.h"
#include "features/mortgage/presentation/email_validation/mortgage_email_validation_page.h"
#include "features/mortgage/presentation/insurance_object_data/insurance_object_data_page.h"
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"
#include "features/mortgage/presentation/personal_info/mortgage_personal_info_page.h"
#include "features/mortgage/presentation/policyholder_form/policyholder_form_page.h"
#include "features/mortgage/presentation/registration_data/registration_data_page.h"
#include "features/mortgage/presentation/widgets/mortgage_draft_actions.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/data/storage/app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/screen_registry.h"
#include "libs/talker_service/talker_service.h"

namespace {
// Lazy singletons are created on first lookup, so their dependencies need only be registered by
// then; MortgageCubit alone is built right away.
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    installMortgageHelpers();
    l.registerLazySingleton<MortgageCommonDataCubit>([] { return std::make_shared<MortgageCommonDataCubit>(); });
    l.registerSingleton<MortgageCubit>(std::make_shared<MortgageCubit>());
    l.registerLazySingleton<MortgageDraftCubit>([] {
        // Needs IAppSecureStorage and TalkerService registered by the time the draft cubit is
        // first looked up.
        return std::make_shared<MortgageDraftCubit>(locator().ref<IAppSecureStorage>(), locator().ref<TalkerService>());
    });
    // The calculator's guard reads the draft through this.
    l.registerLazySingleton<IMortgageDraftRouting>(
        [] { return std::shared_ptr<IMortgageDraftRouting>(locator().get<MortgageDraftCubit>()); });
    // A factory: each lookup builds a new NetMortageCalc, so the precalculation cubit and
    // SubjEditCubit each get their own.
    l.registerFactory<IMortageCalc>(
        []() -> std::shared_ptr<IMortageCalc> { return std::make_shared<NetMortageCalc>(locator().ref<DioContainer>()); });
    // One notifier shared app-wide; the precalculation cubit receives it as a pointer.
    l.registerLazySingleton<OnlineDrawUpNotifier>([] { return std::make_shared<OnlineDrawUpNotifier>(); });
    l.registerLazySingleton<InsurancePrecalculationCubit>([] {
        return std::make_shared<InsurancePrecalculationCubit>(locator().get<IMortageCalc>(),
                                                              &locator().ref<OnlineDrawUpNotifier>());
    });
    // Also a factory: CalculationCubit receives the repository built on its first lookup.
    l.registerFactory<MortgageRepository>([]() -> std::shared_ptr<MortgageRepository> {
        return std::make_shared<MortgageNetworkRepository>(locator().ref<DioContainer>());
    });
    l.registerLazySingleton<SubjEditCubit>([] { return std::make_shared<SubjEditCubit>(locator().get<IMortageCalc>()); });
    l.registerLazySingleton<CalculationCubit>(
        [] { return std::make_shared<CalculationCubit>(locator().get<MortgageRepository>()); });
}

// The metadata list covers the same routes that registerScreens binds and the router nests.
QList<RouteMeta> routes() {
    return {
        routeMetaOf<MortageCalculatorRoute>(),
        routeMetaOf<MortageCalculatorSuccessRoute>(),
        routeMetaOf<MortgageApplicationRoute>(),
        routeMetaOf<PolicyholderFormRoute>(),
        routeMetaOf<ContactDataRoute>(),
        routeMetaOf<CheckDataRoute>(),
        routeMetaOf<MortgagePersonalInfoRoute>(),
        routeMetaOf<RegistrationDataRoute>(),
        routeMetaOf<InsuranceObjectDataRoute>(),
        routeMetaOf<MortageCalculatorContactInfoRoute>(),
        routeMetaOf<MortgageFlowWrapperRoute>(),
        routeMetaOf<MortgageBankSelectionRoute>(),
        routeMetaOf<MortgageCitySelectionRoute>(),
        routeMetaOf<MortgageEmailValidationRoute>(),
    };
}

// The calculator's guard asks at each navigation: the holder is registered after the route table.
IMortgageDraftRouting* registeredDraftRouting() { return locator().find<IMortgageDraftRouting>().get(); }

// Passes the lookup function rather than the holder, so the guard resolves the draft holder at
// each navigation.
QList<RouteEntry> routeEntries() {
    return {MortgageRouter::routers(registeredDraftRouting)};
}

// Each route name gets a screen binding; the success route is a bare QML file with no model, and
// the contact-info route shows MortgageResultsPage.
void registerScreens(ScreenRegistry& r) {
    r.registerScreen(MortgageFlowWrapperRoute::name, MortgageFlowWrapperScreen::screenBinding());
    r.registerScreen(MortageCalculatorRoute::name, MortgageCalculatorPage::screenBinding());
    r.registerScreen(MortageCalculatorSuccessRoute::name,
                     QUrl("qrc:/Marlevo/features/mortgage/mortgage_calculator/presentation/MortageCalculatorSuccessScreen.qml"));
    r.registerScreen(MortgageApplicationRoute::name, MortgageApplicationPage::screenBinding());
    r.registerScreen(PolicyholderFormRoute::name, PolicyholderFormPage::screenBinding());
    r.registerScreen(ContactDataRoute::name, ContactDataPage::screenBinding());
    r.registerScreen(CheckDataRoute::name, CheckDataPage::screenBinding());
    r.registerScreen(MortgagePersonalInfoRoute::name, MortgagePersonalInfoPage::screenBinding());
    r.registerScreen(RegistrationDataRoute::name, RegistrationDataPage::screenBinding());
    r.registerScreen(InsuranceObjectDataRoute::name, InsuranceObjectDataPage::screenBinding());
    r.registerScreen(MortageCalculatorContactInfoRoute::name, MortgageResultsPage::screenBinding());
    r.registerScreen(MortgageBankSelectionRoute::name, MortgagePickerPages::bankSelection());
    r.registerScreen(MortgageCitySelectionRoute::name, MortgagePickerPages::citySelection());
    r.registerScreen(MortgageEmailValidationRoute::name, MortgageEmailValidationPage::screenBinding());
}
} // namespace

// The app calls these functions to register the feature; the struct only names them.
const FeatureModule mortgageModule{
    .name = "mortgage",
    .registerServices = registerServices,
    .routes = routes,
    .routeEntries = routeEntries,
    .registerScreens = registerScreens,
};

// The helper is built once, on the first call; later calls reuse it and set the same instance
// again.
void installMortgageHelpers() {
    // Each lambda looks its service up when called, so the helper may be installed before the
    // draft cubit or the root router exists.
    static auto* draftActions = new MortgageDraftActions({
        .drafts = [] { return locator().find<MortgageDraftCubit>().get(); },
        .rootRouter = []() -> RouterBase* { return locator().find<AppAutoRouter>().get(); },
    });
    MortgageDraftActions::setInstance(draftActions);
}
