// Page builders of the login and registration screens.
#include "features/auth_scenarios/presentation/auth_pages.h"

#include "foundation/di/service_locator.h"
#include "foundation/presentation/account_page_tools.h"
#include "foundation/routing/page_scope.h"
#include "foundation/routing/stack_router.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth_scenarios/domain/login_cubit.h"
#include "features/auth_scenarios/domain/register_cubit.h"
#include "features/support/support_routes.h"

namespace {
// The support page as a plain page: whatever the support route shows in this table.
ScreenBinding supportPage(const ScreenRegistry& screens) {
    ScreenBinding binding = screens.binding(SupportRoute::name);
    PageBuilder build = binding.build;
    // A plain page has no route name; the stand-in page shows the name of the route it stands for.
    binding.build = [build](PageBuildContext& ctx) {
        // With no builder, props start empty and no routeName is added. For example, a builder
        // returning {routeName: ""} ends with SupportRoute::name, and a non-empty name is kept.
        QVariantMap props = build ? build(ctx) : QVariantMap();
        const QString key = QStringLiteral("routeName");
        if (props.contains(key) && props.value(key).toString().isEmpty())
            props.insert(key, SupportRoute::name);
        return props;
    };
    // A copy with a wrapped builder; the registry's own binding keeps its original builder.
    return binding;
}
} // namespace

ScreenBinding loginPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/auth_scenarios/presentation/LoginScreen.qml")),
            [](PageBuildContext& ctx) {
                // The repository and the session are taken straight from the locator, and the
                // session is passed as the address of the locator's AuthGlobalCubit.
                auto* cubit = ctx.scope.create<LoginCubit>(locator().get<AuthRepository>(), &locator().ref<AuthGlobalCubit>());
                auto analytics = locator().get<AnalyticsService>();
                // The lambda holds its own shared pointer to the analytics service, so the service
                // stays alive as long as the cubit's sink does.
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
                // The tools are parented to the page scope, so the code and support hooks live as
                // long as the registration page.
                auto* tools = registrationTools(&ctx.scope);
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)}, {QStringLiteral("tools"), keepInCpp(tools)}};
            }};
}

// The user is captured by value, so the builder works from its own copy whenever the page is
// built.
ScreenBinding enterCodePage(const UserEntity& user) {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/auth_scenarios/presentation/EnterCodeScreen.qml")),
            [user](PageBuildContext& ctx) {
                // Its own login holder, without the login screen's analytics event.
                auto* cubit = ctx.scope.create<LoginCubit>(locator().get<AuthRepository>(), &locator().ref<AuthGlobalCubit>());
                UserEntity shown = user;
                // Only the copy given to QML loses the apiToken; the captured user keeps it.
                shown.apiToken.clear();
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)},
                                   {QStringLiteral("user"), QVariant::fromValue(shown)}};
            }};
}

// Builds tools whose open actions come from hooks, not from methods of their own. Each hook
// receives a StackRouter reference, so the hooks do no router check of their own.
AccountPageTools* registrationTools(QObject* parent) {
    AccountPageHooks hooks;
    hooks.openEnterCode = [](StackRouter& stack, QObject* registerCubit) {
        auto* cubit = qobject_cast<RegisterCubit*>(registerCubit);
        // Nothing opens until registration has stored a user in the snapshot's data.
        if (!cubit || !cubit->state().registerState.data) return;
        const ScreenBinding page = enterCodePage(*cubit->state().registerState.data);
        (void)stack.pushScreen(page.component, page.build);
    };
    hooks.openSupport = [](StackRouter& stack) {
        // The support page is resolved from the receiving stack's registry at the moment of the
        // call.
        const ScreenBinding page = supportPage(stack.screens());
        (void)stack.pushScreen(page.component, page.build);
    };
    return new AccountPageTools(std::move(hooks), parent);
}
