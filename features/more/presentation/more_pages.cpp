// Page builders of the More tab and the account deletion.
#include "features/more/presentation/more_pages.h"

#include "features/about/about_routes.h"
#include "features/more/more_routes.h"
#include "foundation/di/service_locator.h"
#include "foundation/presentation/account_page_tools.h"
#include "foundation/routing/page_scope.h"
#include "foundation/routing/stack_router.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth_scenarios/domain/delete_personal_account_cubit.h"
#include "features/profile/domain/profile_details_cubit.h"

#include <QPointer>

// Hands the More tab's QML the app's session holder and a tools object parented to the page scope,
// so the tools go when the page does.
ScreenBinding morePage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/more/presentation/MoreScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* tools = moreTools(&ctx.scope);
                return QVariantMap{{QStringLiteral("auth"), keepInCpp(&locator().ref<AuthGlobalCubit>())},
                                   {QStringLiteral("tools"), keepInCpp(tools)}};
            }};
}

ScreenBinding deletePersonalAccountPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/more/presentation/DeletePersonalAccountScreen.qml")),
            [](PageBuildContext& ctx) {
                // The route requires the field, but the shared pointer inside may be null; then
                // the cubit is made with no user.
                const auto& user = *ctx.args<DeletePersonalAccountRouteArgs>().userEntity;
                std::optional<UserEntity> u;
                if (user) u = *user;
                // The cubit lives in the page scope and takes the repository and the session
                // holder from the locator.
                auto* cubit = ctx.scope.create<DeletePersonalAccountCubit>(locator().get<AuthRepository>(),
                                                                           &locator().ref<AuthGlobalCubit>(), u);
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)}};
            }};
}

AccountPageTools* moreTools(QObject* parent) {
    AccountPageHooks hooks;
    // Without the profile repository no profile holder is made; without the session the account
    // deletion does not open.
    if (locator().isRegistered<ProfileDetailsRepository>()) {
        auto profiles = locator().get<ProfileDetailsRepository>();
        hooks.newProfileCubit = [profiles](QObject* owner) -> QObject* { return new ProfileDetailsCubit(profiles, owner); };
    }
    if (locator().isRegistered<AuthGlobalCubit>()) {
        // A guarded pointer: if the session holder is destroyed before the hook runs, the pointer
        // is null and the hook returns.
        QPointer<AuthGlobalCubit> auth = &locator().ref<AuthGlobalCubit>();
        hooks.openDeleteAccount = [auth](StackRouter& stack) {
            // Without a signed-in user the deletion page does not open; the user is copied into a
            // shared const object, so the route keeps its own snapshot.
            if (!auth || !auth->user()) return;
            auto user = std::make_shared<const UserEntity>(*auth->user());
            (void)stack.push(DeletePersonalAccountRoute({.userEntity = user}));
        };
    }
    // About is looked up by name in the router's screen registry and pushed by its component and
    // builder, not as a route.
    hooks.openAbout = [](StackRouter& stack) {
        const ScreenBinding page = stack.screens().page(AboutPageNames::about);
        (void)stack.pushScreen(page.component, page.build);
    };
    // Hooks that were not set above keep their defaults.
    return new AccountPageTools(std::move(hooks), parent);
}
