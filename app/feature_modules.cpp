// The app's feature modules, one line each. Their hooks run in this order: a module may use the
// services of the modules above it (the home tab's holder, made while registering, needs the
// account, the cabinet and the policies; the update check needs the platform service).

#include "foundation/di/feature_module.h"

#include "app/shell_module.h"
#include "features/about/about_module.h"
#include "features/analytics/analytics_module.h"
#include "features/app_update/app_update_module.h"
#include "features/auth/auth_module.h"
#include "features/auth_scenarios/auth_scenarios_module.h"
#include "features/clinics/clinics_module.h"
#include "features/data_from_api/data_from_api_module.h"
#include "features/debug_mode/debug_mode_module.h"
#include "features/device_info/device_info_module.h"
#include "features/dms/dms_module.h"
#include "features/jailbreak_detector/jailbreak_detector_module.h"
#include "features/kbm/kbm_module.h"
#include "features/locale/locale_module.h"
#include "features/main/main_module.h"
#include "features/map/map_module.h"
#include "features/more/more_module.h"
#include "features/mortgage/mortgage_module.h"
#include "features/notification/notification_module.h"
#include "features/offices/offices_module.h"
#include "features/onboarding/onboarding_module.h"
#include "features/osago/osago_module.h"
#include "features/policies/policies_module.h"
#include "features/product/product_module.h"
#include "features/rate_app/rate_app_module.h"
#include "features/profile/profile_module.h"
#include "features/recovery_password/recovery_password_module.h"
#include "features/scan_document/scan_document_module.h"
#include "features/store/store_module.h"
#include "features/stories/stories_module.h"
#include "features/support/support_module.h"

// The one list that the hook loops walk in this order: AppProviders::build calls onProvidersBuilt
// on each module, and AppWindows::showRoot calls installAppHooks on each. A module that leaves a
// hook unset is skipped by that loop.
const QList<const FeatureModule*>& featureModules() {
    // A function-local static, built on the first call and kept for the rest of the process.
    // Moving an entry above a module whose services it uses breaks the order the hooks rely on.
    static const QList<const FeatureModule*> modules = {
        &shellModule,
        &analyticsModule,
        &deviceInfoModule,
        &jailbreakDetectorModule,
        &mortgageModule,
        &notificationModule,
        &osagoModule,
        &productModule,
        &onboardingModule,
        &kbmModule,
        &policiesModule,
        &scanDocumentModule,
        &storeModule,
        &supportModule,
        &storiesModule,
        &debugModeModule,
        &appUpdateModule,
        &dmsModule,
        &dataFromApiModule,
        &authModule,
        &profileModule,
        &officesModule,
        &clinicsModule,
        &aboutModule,
        &moreModule,
        &authScenariosModule,
        &recoveryPasswordModule,
        &localeModule,
        &mapModule,
        &mainModule,
        &rateAppModule,
    };
    // Callers keep this reference, which stays valid because the list is never rebuilt or changed.
    return modules;
}
