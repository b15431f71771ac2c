// Page builders of the home tab.
#include "features/main/presentation/main_pages.h"

#include "foundation/routing/page_scope.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/router_base.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/di/service_locator.h"
#include "features/app_update/domain/app_update_service.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "foundation/presentation/keep_in_cpp.h"
#include "features/dms/domain/dms_auth_global_cubit.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/main/presentation/main_screen_model.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/product/domain/product_draft_cubit.h"
#include "features/rate_app/domain/rate_app_review.h"

namespace {
// This is a process-wide flag. The first build of the home page sets it, so the update checks run
// once per app start until resetUpdateChecksForTests clears it.
bool g_updateChecksRan = false;

template <class T>
T* holder() {
    // This yields null for an unregistered holder, so the page still builds without that feature.
    // The code below and the models it feeds check for null.
    return locator().isRegistered<T>() ? &locator().ref<T>() : nullptr;
}
} // namespace

void MainPages::resetUpdateChecksForTests() { g_updateChecksRan = false; }

ScreenBinding MainPages::main() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/main/presentation/MainScreen.qml")), [](PageBuildContext& ctx) {
                auto* main = holder<MainScreenCubit>();
                // The pages the tab opens cover the tabs: they go on the app's own stack.
                RouterBase* root = ctx.router.rootRouter();
                // With no root router the links carry a null router, and the model's navigation
                // calls then do nothing.
                StackRouter* router = root ? root->nearestStackRouter() : nullptr;
                PolicyCubit* policyCubit = nullptr;
                // The PolicyCubit is created in the page's scope, so it ends with the page.
                // Without the repository it stays null, and tapping a card that has no link opens
                // nothing.
                if (locator().isRegistered<PoliciesRepository>())
                    policyCubit = ctx.scope.create<PolicyCubit>(locator().get<PoliciesRepository>(), Clock::system());
                auto* drafts = new DraftsNotifier(holder<OSAGODraftCubit>(), holder<ProductDraftCubit>(),
                                                  holder<MortgageDraftCubit>(), &ctx.scope);
                HomeLinks links{main, holder<AuthGlobalCubit>(), holder<DmsAuthGlobalCubit>(), policyCubit, router, drafts};
                // The current time is taken once per build, and every card of this page judges its
                // dates against it.
                auto* model = new MainScreenModel(links, Clock::system().now(), {}, &ctx.scope);
                // Every build of the page and every return to its tab asks for a load; none starts
                // while one runs.
                if (main) main->reload();
                QObject::connect(&ctx.page, &RoutePage::shownAgain, model, &MainScreenModel::shownAgain);
                if (!g_updateChecksRan) {
                    // The flag is set before the checks start, so a rebuild while they run does
                    // not start a second round.
                    g_updateChecksRan = true;
                    MainScreenModel::UpdateChecks checks;
                    // The hard and soft checks are set only when both the service and its
                    // repository are registered. The review is always set, so softCheck still runs
                    // it when there is nothing to check.
                    if (locator().isRegistered<AppUpdateService>() && locator().isRegistered<AppUpdateRepository>()) {
                        checks.hard = [] {
                            return locator().ref<AppUpdateService>().checkIsHardUpdate(locator().get<AppUpdateRepository>());
                        };
                        checks.soft = [] {
                            return locator().ref<AppUpdateService>().checkIsSoftUpdate(locator().get<AppUpdateRepository>());
                        };
                    }
                    checks.review = [] { RateApp::reviewPositiveAction(); };
                    model->runUpdateChecks(std::move(checks));
                }
                QVariantMap props{{QStringLiteral("model"), keepInCpp(model)}};
                // The QML page receives auth and cabinet only when those holders are registered.
                if (links.auth) props.insert(QStringLiteral("auth"), keepInCpp(links.auth.data()));
                if (links.cabinet) props.insert(QStringLiteral("cabinet"), keepInCpp(links.cabinet.data()));
                return props;
            }};
}
