// Page builders of the login and registration screens.
#include "features/auth_scenarios/presentation/auth_pages.h"

#include "foundation/routing/page_scope.h"
#include "foundation/di/service_locator.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth_scenarios/domain/login_cubit.h"
#include "features/auth_scenarios/domain/register_cubit.h"
#include "features/auth_scenarios/presentation/account_page_tools.h"
#include "features/profile/domain/profile_details_repository.h"

ScreenBinding loginPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/auth_scenarios/presentation/LoginScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* cubit = ctx.scope.create<LoginCubit>(locator().get<AuthRepository>(), &locator().ref<AuthGlobalCubit>());
                auto analytics = locator().get<AnalyticsService>();
                cubit->setEventSink([analytics](const QString& name) { analytics->sendEvent(name); });
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)}};
            }};
}

ScreenBinding registerUserPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/auth_scenarios/presentation/RegisterUserScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* cubit = ctx.scope.create<RegisterCubit>(locator().get<AuthRepository>());
                auto analytics = locator().get<AnalyticsService>();
                cubit->setEventSink([analytics](const QString& name) { analytics->sendEvent(name); });
                auto* tools = accountPageTools(&ctx.scope);
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)}, {QStringLiteral("tools"), keepInCpp(tools)}};
            }};
}

ScreenBinding enterCodePage(const UserEntity& user) {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/auth_scenarios/presentation/EnterCodeScreen.qml")),
            [user](PageBuildContext& ctx) {
                // Its own login holder, without the login screen's analytics event.
                auto* cubit = ctx.scope.create<LoginCubit>(locator().get<AuthRepository>(), &locator().ref<AuthGlobalCubit>());
                UserEntity shown = user;
                shown.apiToken.clear();
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)},
                                   {QStringLiteral("user"), QVariant::fromValue(shown)}};
            }};
}

AccountPageTools* accountPageTools(QObject* parent) {
    auto profiles = locator().isRegistered<ProfileDetailsRepository>() ? locator().get<ProfileDetailsRepository>() : nullptr;
    AuthGlobalCubit* auth = locator().isRegistered<AuthGlobalCubit>() ? &locator().ref<AuthGlobalCubit>() : nullptr;
    return new AccountPageTools(std::move(profiles), auth, parent);
}
