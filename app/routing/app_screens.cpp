#include "foundation/routing/screen_registry.h"

#include "foundation/routing/app_routes.h"
#include "features/auth_scenarios/presentation/auth_pages.h"
#include "features/more/presentation/more_pages.h"
#include "features/profile/presentation/profile_details_page.h"
#include "features/recovery_password/presentation/recovery_password_page.h"
#include "app/presentation/screens/root_screen_controller.h"
#include "features/dms/presentation/dms_pages.h"
#include "features/osago/presentation/osago_flow_screens.h"
#include "features/clinics/presentation/clinics_page.h"
#include "features/clinics/presentation/clinics_request_ids.h"
#include "features/map/presentation/map_pages.h"
#include "features/offices/presentation/offices_page.h"
#include "features/product/presentation/product_screens.h"
#include "features/mortgage/mortgage_calculator/presentation/calculator_page.h"
#include "features/product/presentation/steps/product_step_screens.h"
#include "features/mortgage/mortgage_calculator/presentation/mortgage_picker_pages.h"
#include "features/mortgage/mortgage_calculator/presentation/results_page.h"
#include "features/mortgage/presentation/application/mortgage_application_page.h"
#include "features/mortgage/presentation/check_data/check_data_page.h"
#include "features/mortgage/presentation/contact_data/contact_data_page.h"
#include "features/mortgage/presentation/email_validation/mortgage_email_validation_page.h"
#include "features/mortgage/presentation/insurance_object_data/insurance_object_data_page.h"
#include "features/mortgage/presentation/personal_info/mortgage_personal_info_page.h"
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"
#include "features/mortgage/presentation/policyholder_form/policyholder_form_page.h"
#include "features/mortgage/presentation/registration_data/registration_data_page.h"
#include "features/store/presentation/store_pages.h"
#include "features/about/presentation/about_pages.h"
#include "features/support/presentation/support_pages.h"
#include "features/policies/presentation/policy_screens.h"
#include "features/kbm/presentation/kbm_screens.h"
#include "features/stories/presentation/stories_pages.h"
#include "features/main/presentation/main_pages.h"

// One line per route. A feature replaces its lines with its own registration, e.g.
//   r.registerScreen(LoginRoute::name, QUrl("qrc:/Marlevo/features/login/presentation/LoginScreen.qml"));
// or, for a self-wrapping page, with a builder that creates the screen's holders:
//   r.registerScreen(ProfileDetailsRoute::name, url, [](PageBuildContext& ctx) {
//       auto* cubit = ctx.scope.create<ProfileDetailsCubit>(...);
//       cubit->load(ctx.args<ProfileDetailsRouteArgs>().userId, ...);
//       return QVariantMap{{"cubit", QVariant::fromValue(cubit)}};
//   });
void registerAppScreens(ScreenRegistry& r) {
    // The flow wrappers show their nested router until their features add the flow's own shell.
    r.registerScreen(KBMFlowWrapperRoute::name, ScreenRegistry::nestedRouterPage());
    r.registerScreen(MortgageFlowWrapperRoute::name, MortgageFlowWrapperScreen::screenBinding());

    r.registerScreen(RootRoute::name, RootScreenController::screenBinding());
    r.registerScreen(MainRoute::name, MainPages::main());
    r.registerScreen(StoreRoute::name, storePage());
    r.registerScreen(SosRoute::name, AboutPages::sos());
    r.registerScreen(SupportRoute::name, SupportPages::support());
    r.registerScreen(MoreRoute::name, morePage());
    r.registerScreen(RegisterUserRoute::name, registerUserPage());
    r.registerScreen(LoginRoute::name, loginPage());
    r.registerScreen(LKDmsRoute::name, DmsPages::lkDms());
    r.registerScreen(OfficesRoute::name, officesPage());
    r.registerScreen(ClinicsRoute::name, clinicsPage(cabinetClinicsRequestIds()));
    r.registerScreen(ServiceLauncherRoute::name, DmsPages::serviceLauncher());
    r.registerScreen(RecoveryPasswordRoute::name, recoveryPasswordPage());
    r.registerScreen(ChangeLocaleRoute::name, QUrl("qrc:/Marlevo/features/locale/presentation/ChangeLocaleScreen.qml"));
    r.registerScreen(PolicyAcceptedRoute::name, PolicyScreens::accepted());
    r.registerScreen(OSAGOErrorRoute::name, OSAGOFlowScreens::error());
    r.registerScreen(ProductApplicationProcessRoute::name, ProductScreens::applicationProcess());
    r.registerScreen(PreviousKBMRequestsListRoute::name, KBMScreens::history());
    r.registerScreen(KBMScanBlocProviderRoute::name, KBMScreens::driver());
    r.registerScreen(KBMRequestSuccessRoute::name, KBMScreens::success());
    r.registerScreen(MortageCalculatorRoute::name, MortgageCalculatorPage::screenBinding());
    r.registerScreen(MortageCalculatorSuccessRoute::name,
                     QUrl("qrc:/Marlevo/features/mortgage/mortgage_calculator/presentation/MortageCalculatorSuccessScreen.qml"));
    r.registerScreen(MortgageApplicationRoute::name, MortgageApplicationPage::screenBinding());
    r.registerScreen(PolicyholderFormRoute::name, PolicyholderFormPage::screenBinding());
    r.registerScreen(ContactDataRoute::name, ContactDataPage::screenBinding());
    r.registerScreen(CheckDataRoute::name, CheckDataPage::screenBinding());
    r.registerScreen(OSAGODriversRoute::name, OSAGOFlowScreens::drivers());
    r.registerScreen(OSAGOInsuredRoute::name, OSAGOFlowScreens::insured());
    r.registerScreen(OSAGOOwnerRoute::name, OSAGOFlowScreens::owner());
    r.registerScreen(OSAGOPolicyParametersRoute::name, OSAGOFlowScreens::policyParameters());
    r.registerScreen(OSAGOVehicleCategoryRoute::name, OSAGOFlowScreens::vehicleCategory());
    r.registerScreen(OSAGOVehicleInformationRoute::name, OSAGOFlowScreens::vehicleInformation());
    r.registerScreen(ProductCountrySelectionRoute::name, ProductStepScreens::countrySelection());
    r.registerScreen(ProductTravelDatesRoute::name, ProductStepScreens::travelDates());
    r.registerScreen(ProductPurposeOfTheTripRoute::name, ProductStepScreens::purposeOfTheTrip());
    r.registerScreen(ProductSumInsuredRoute::name, ProductStepScreens::sumInsured());
    r.registerScreen(ProductInsuranceProgramRoute::name, ProductStepScreens::insuranceProgram());
    r.registerScreen(ProductNumberAndAgeOfLampoonRoute::name, ProductStepScreens::numberAndAgeOfLampoon());
    r.registerScreen(ProductProgramsRoute::name, ProductStepScreens::programs());
    r.registerScreen(ProductInsuredRoute::name, ProductScreens::insured());
    r.registerScreen(MortgagePersonalInfoRoute::name, MortgagePersonalInfoPage::screenBinding());
    r.registerScreen(RegistrationDataRoute::name, RegistrationDataPage::screenBinding());
    r.registerScreen(InsuranceObjectDataRoute::name, InsuranceObjectDataPage::screenBinding());
    r.registerScreen(MortageCalculatorContactInfoRoute::name, MortgageResultsPage::screenBinding());
    r.registerScreen(EnterToDMSRoute::name, DmsPages::enterToDms());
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
    r.registerScreen(ProductPreliminaryPriceRoute::name, ProductScreens::preliminaryPrice());
    r.registerScreen(ProductConfirmationOfPurchaseRoute::name, ProductScreens::confirmationOfPurchase());
    r.registerScreen(ProductEnteringAnAddressRoute::name, ProductScreens::enteringAnAddress());
    r.registerScreen(ProductTravelersRoute::name, ProductStepScreens::travelers());
    r.registerScreen(ProductTravelerRoute::name, ProductStepScreens::traveler());
    r.registerScreen(MortgageBankSelectionRoute::name, MortgagePickerPages::bankSelection());
    r.registerScreen(MortgageCitySelectionRoute::name, MortgagePickerPages::citySelection());
    r.registerScreen(MortgageEmailValidationRoute::name, MortgageEmailValidationPage::screenBinding());
    r.registerScreen(PolicyDetailRoute::name, PolicyScreens::detail());
    r.registerScreen(PolicyProlongRoute::name, PolicyScreens::prolong());
    r.registerScreen(PolicyNextPaymentRoute::name, PolicyScreens::nextPayment());
    r.registerScreen(PolicyMakeChangesRoute::name, PolicyScreens::makeChanges());
    r.registerScreen(PolicyConfirmationOfPurchaseRoute::name, PolicyScreens::confirmationOfPurchase());
    r.registerScreen(PolicyReportRoute::name, PolicyScreens::report());
    r.registerScreen(KBMRequestFormKBMInfoRoute::name, KBMScreens::kbmInfo());
    r.registerScreen(KBMRequestFormContactInfoRoute::name, KBMScreens::contactInfo());
    r.registerScreen(KBMRequestDetailsBlocProviderRoute::name, KBMScreens::details());
    r.registerScreen(MapSearchRoute::name, mapSearchPage());
    r.registerScreen(ProfileDetailsRoute::name, profileDetailsPage());
    r.registerScreen(DeletePersonalAccountRoute::name, deletePersonalAccountPage());
    r.registerScreen(StoriesRoute::name, StoriesPages::viewer());
}
