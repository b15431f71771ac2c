// Page builders of the policy screens.
#include "features/policies/presentation/policy_screens.h"

#include "foundation/environment/app_config.h"
#include "features/policies/policies_routes.h"
#include "foundation/routing/page_scope.h"
#include "foundation/routing/router_base.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/di/service_locator.h"
#include "foundation/presentation/keep_in_cpp.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/main/domain/main_screen_cubit.h"
#include "features/policies/domain/policy_request_cubits.h"
#include "features/policies/presentation/policy_detail_model.h"
#include "features/policies/presentation/policy_request_forms.h"

QUrl PolicyScreens::screen(const char* file) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/policies/presentation/") + QString::fromLatin1(file));
}

namespace {
AuthGlobalCubit* session() {
    return locator().isRegistered<AuthGlobalCubit>() ? locator().get<AuthGlobalCubit>().get() : nullptr;
}
} // namespace

namespace PolicyScreens {
ScreenBinding detail() {
    return {screen("PolicyDetailScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<PolicyDetailRouteArgs>();
                PolicyCubit* list = args.policyCubit.get().get();
                // The screen's own holder starts where the list's stands.
                auto* own = ctx.scope.create<PolicyCubit>(locator().get<PoliciesRepository>(), Clock::system(),
                                                          list ? list->state() : PolicyState{});
                PolicyScreenLinks links{list, ctx.router.nearestStackRouter(), args.mainScreenCubit.get().get(), session()};
                const QUrl base(locator().ref<AppConfig>().baseUrl());
                auto* model = new PolicyDetailModel(*args.policyEntity.get(), *own, std::move(links), base, Clock::system(),
                                                    &ctx.scope);
                return QVariantMap{{QStringLiteral("model"), keepInCpp(model)}};
            }};
}

ScreenBinding makeChanges() {
    return {screen("PolicyMakeChangesScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<PolicyMakeChangesRouteArgs>();
                auto* cubit = ctx.scope.create<PolicyMakeChangesCubit>(locator().get<PoliciesRepository>());
                auto* form = new PolicyMakeChangesForm(*cubit, *args.policy.get(), session(),
                                                       ctx.router.nearestStackRouter(), &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), keepInCpp(form)}};
            }};
}

ScreenBinding report() {
    return {screen("PolicyReportScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<PolicyReportRouteArgs>();
                auto* cubit = ctx.scope.create<PolicyReportCubit>(locator().get<PoliciesRepository>());
                auto* form = new PolicyReportForm(*cubit, *args.userEntity.get(), Clock::system(),
                                                  ctx.router.nearestStackRouter(), &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), keepInCpp(form)}};
            }};
}

ScreenBinding accepted() {
    return {screen("PolicyAcceptedScreen.qml"), [](PageBuildContext& ctx) {
                auto* actions = new PolicyAcceptedActions(&ctx.scope);
                return QVariantMap{{QStringLiteral("actions"), keepInCpp(actions)}};
            }};
}
} // namespace PolicyScreens

void PolicyAcceptedActions::toRoot(QObject* router) {
    auto* base = qobject_cast<RouterBase*>(router);
    if (!base) return;
    if (auto* root = qobject_cast<StackRouter*>(base->rootRouter())) root->popUntilRoot();
}

#include "moc_policy_screens.cpp"
