// Page builders of the policy prolongation and payment screens.
#include "features/policies/presentation/policy_screens.h"

#include "features/policies/policies_routes.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/utils/detach.h"
#include "foundation/di/service_locator.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/policies/presentation/policy_confirmation_of_purchase_page.h"
#include "features/policies/presentation/policy_next_payment_view_model.h"
#include "features/policies/presentation/policy_prolong_view_model.h"
#include "features/data_from_api/domain/document_links.h"

namespace PolicyScreens {
namespace {
// Null until setClock is called; clock() then falls back to the system clock, and
// setClock(nullptr) restores that.
Clock* g_clock = nullptr;
Clock& clock() { return g_clock ? *g_clock : Clock::system(); }

// The error thrown when a route's required argument is absent, naming the route and the argument.
NavigationError missing(PageBuildContext& ctx, const char* what) {
    return NavigationError(NavigationError::Kind::pageBuildFailed, ctx.route.routeName(), QString::fromLatin1(what));
}

// The screens read their model under the key viewModel.
QVariantMap viewModel(QObject* model) { return QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(model)}}; }
} // namespace

void setClock(Clock* c) { g_clock = c; }

// The prolongation page gets its own holders and its model, and a repeated prolongation request
// starts at once.
ScreenBinding prolong() {
    return {screen("PolicyProlongScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<PolicyProlongRouteArgs>();
                const auto& policy = args.policyEntity.get();
                // Both the policy and the list's holder are required; the holder's state seeds
                // this page's own PolicyCubit.
                PolicyCubit* given = args.policyCubit.get().get();
                if (!policy) throw missing(ctx, "policyEntity");
                if (!given) throw missing(ctx, "policyCubit");
                // A missing user is passed on as an empty UserEntity.
                const auto& user = args.userEntity.get();
                // Created in the page scope, so both holders live only as long as the page.
                auto* policyCubit = ctx.scope.create<PolicyCubit>(locator().get<PoliciesRepository>(), clock(), given->state());
                auto* payment = ctx.scope.create<PolicyPaymentCubit>(locator().get<PoliciesRepository>(), clock());
                auto* model = new PolicyProlongViewModel(*policyCubit, *payment, ctx.router.nearestStackRouter(), *policy,
                                                         user ? *user : UserEntity{}, locator().ref<DocumentLinks>(), &ctx.scope);
                // Ends with the page: the holder is closed with its scope.
                detach(policyCubit->repeatProlong(*policy));
                return viewModel(model);
            }};
}

ScreenBinding confirmationOfPurchase() {
    return {screen("PolicyConfirmationOfPurchaseScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<PolicyConfirmationOfPurchaseRouteArgs>();
                std::optional<PolicyConfirmRequestModel> model;
                if (const auto& m = args.policyConfirmRequestModel.get()) model = *m;
                // Read once from the session when the page is built; an unregistered session or no
                // user leaves it empty.
                QString email;
                if (locator().isRegistered<AuthGlobalCubit>()) {
                    if (const auto& user = locator().ref<AuthGlobalCubit>().state().userEntity) email = user->email;
                }
                auto* payment = ctx.scope.create<PolicyPaymentCubit>(locator().get<PoliciesRepository>(), clock());
                // The page is given its own RoutePage so that it can remove itself whether or not
                // it is on top.
                auto* page = new PolicyConfirmationOfPurchasePage(*payment, std::move(model), email,
                                                                  ctx.router.nearestStackRouter(), &ctx.page, &ctx.scope);
                // This screen reads its object under the key page, not viewModel.
                return QVariantMap{{QStringLiteral("page"), QVariant::fromValue(page)}};
            }};
}

ScreenBinding nextPayment() {
    return {screen("PolicyNextPaymentScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<PolicyNextPaymentRouteArgs>();
                const auto& policy = args.policiesEntity.get();
                // Only the policy is required here; a missing holder is simply not provided.
                if (!policy) throw missing(ctx, "policiesEntity");
                // The opening screen's holder, handed down to this page's parts.
                if (PolicyCubit* given = args.policyCubit.get().get()) ctx.scope.provide(given);
                // The payment holder is made per page, in its scope.
                auto* cubit = ctx.scope.create<PolicyNextPaymentCubit>(locator().get<PoliciesRepository>());
                return viewModel(new PolicyNextPaymentViewModel(*cubit, ctx.router.nearestStackRouter(), *policy,
                                                                locator().ref<DocumentLinks>(), &ctx.scope));
            }};
}
} // namespace PolicyScreens
