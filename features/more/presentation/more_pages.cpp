// Page builders of the More tab and the account deletion.
#include "features/more/presentation/more_pages.h"

#include "features/more/more_routes.h"
#include "features/support/support_routes.h"
#include "foundation/routing/page_scope.h"
#include "foundation/di/service_locator.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth_scenarios/domain/delete_personal_account_cubit.h"
#include "features/auth_scenarios/presentation/account_page_tools.h"
#include "features/auth_scenarios/presentation/auth_pages.h"

ScreenBinding morePage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/more/presentation/MoreScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* tools = accountPageTools(&ctx.scope);
                return QVariantMap{{QStringLiteral("auth"), keepInCpp(&locator().ref<AuthGlobalCubit>())},
                                   {QStringLiteral("tools"), keepInCpp(tools)}};
            }};
}

ScreenBinding deletePersonalAccountPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/more/presentation/DeletePersonalAccountScreen.qml")),
            [](PageBuildContext& ctx) {
                const auto& user = *ctx.args<DeletePersonalAccountRouteArgs>().userEntity;
                std::optional<UserEntity> u;
                if (user) u = *user;
                auto* cubit = ctx.scope.create<DeletePersonalAccountCubit>(locator().get<AuthRepository>(),
                                                                           &locator().ref<AuthGlobalCubit>(), u);
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)}};
            }};
}

ScreenBinding supportPage(const ScreenRegistry& screens) {
    ScreenBinding binding = screens.binding(SupportRoute::name);
    PageBuilder build = binding.build;
    // A plain page has no route name; the stand-in page shows the name of the route it stands for.
    binding.build = [build](PageBuildContext& ctx) {
        QVariantMap props = build ? build(ctx) : QVariantMap();
        const QString key = QStringLiteral("routeName");
        if (props.contains(key) && props.value(key).toString().isEmpty())
            props.insert(key, SupportRoute::name);
        return props;
    };
    return binding;
}
