#include "features/main/main_module.h"

#include "features/auth/domain/auth_global_cubit.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/dms/domain/dms_lk_global_cubit.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/main/main_routes.h"
#include "features/main/presentation/main_pages.h"
#include "features/policies/domain/policies_repository.h"
#include "foundation/di/service_locator.h"
#include "foundation/environment/app_config.h"
#include "foundation/presentation/kit/web_view_payment.h"
#include "foundation/routing/screen_registry.h"
#include "libs/base/clock.h"

namespace {
void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // It makes the account session holder (and its repositories) during registration: its module
    // comes after those of the account, the cabinet and the policies.
    l.registerSingleton<MainScreenCubit>(std::make_shared<MainScreenCubit>(
        l.ref<AuthGlobalCubit>(), l.ref<DmsAuthGlobalCubit>(), l.ref<DmsLkGlobalCubit>(), l.get<PoliciesRepository>(),
        Clock::system(), l.ref<AppConfig>().appScheme()));
}

QList<RouteMeta> routes() {
    return {
        routeMetaOf<MainRoute>(),
    };
}

void registerScreens(ScreenRegistry& r) {
    r.registerScreen(MainRoute::name, MainPages::main());
}

// A payment reloads the home tab's policies.
void installAppHooks() {
    WebViewPayment::setReloadPolicies([] { locator().ref<MainScreenCubit>().reload(); });
}
} // namespace

const FeatureModule mainModule{
    .name = "main",
    .registerServices = registerServices,
    .routes = routes,
    .registerScreens = registerScreens,
    .installAppHooks = installAppHooks,
};
