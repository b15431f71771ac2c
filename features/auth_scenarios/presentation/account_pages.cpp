/*
 * Builds the account screens' page bindings. Each binding pairs a QML screen URL with a builder
 * that creates the page's holders in the page scope and returns them as the screen's initial
 * properties. Services come from the service locator through registered, which yields null for an
 * unregistered type instead of failing, so builders still run with a null repository or session.
 * Holders handed to QML are marked C++-owned, so the scope ends them rather than QML. The
 * AccountPageTools methods here look up the session and repositories in the locator each time they
 * are called.
 */
#include "features/auth_scenarios/presentation/account_pages.h"

#include "build_settings.h"

#include "app/enviroment/app_platform_profile.h"
#include "app/localization/localization.h"
#include "app/routing/page_scope.h"
#include "app/routing/route_arguments.h"
#include "di/service_locator.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth/domain/recovery_password_repository.h"
#include "features/auth_scenarios/domain/delete_personal_account_cubit.h"
#include "features/auth_scenarios/domain/login_cubit.h"
#include "app/routing/app_routes.h"
#include "app/routing/stack_router.h"
#include "features/auth_scenarios/domain/recovery_bloc.h"
#include "features/auth_scenarios/domain/register_cubit.h"
#include "features/auth_scenarios/presentation/account_page_tools.h"
#include "features/profile/domain/profile_details_cubit.h"

#include <QQmlEngine>

namespace {
// Pages still open where a registration is missing (tools, partial set-ups); their requests then fail.
template <class T>
std::shared_ptr<T> registered() {
    // isRegistered is checked first, so get is only called for a type the locator holds.
    return locator().isRegistered<T>() ? locator().get<T>() : nullptr;
}
// Gives the session's raw pointer, or null when no session is registered.
AuthGlobalCubit* session() { return registered<AuthGlobalCubit>().get(); }

// Marks the object C++-owned before wrapping it, so once QML holds it, QML's collector never
// deletes it.
QVariant keepInCpp(QObject* o) {
    QQmlEngine::setObjectOwnership(o, QQmlEngine::CppOwnership);
    return QVariant::fromValue(o);
}
} // namespace

// The repository is looked up in the locator at each call, and it may be null. The holder is
// parented to owner.
QObject* AccountPageTools::newProfileCubit(QObject* owner) {
    auto* cubit = new ProfileDetailsCubit(registered<ProfileDetailsRepository>(), owner);
    QQmlEngine::setObjectOwnership(cubit, QQmlEngine::CppOwnership);
    return cubit;
}

bool AccountPageTools::mobile() const {
    return AppPlatformProfile::isAndroid() || AppPlatformProfile::isIos();
}

QString AccountPageTools::lang() const { return Localization::instance().locale(); }

ScreenBinding loginPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/auth_scenarios/presentation/LoginScreen.qml")),
            [](PageBuildContext& ctx) {
                // Either the repository or the session may be null here when it is not registered.
                auto* cubit = ctx.scope.create<LoginCubit>(registered<AuthRepository>(), session());
                // The sink is set only when analytics is registered; otherwise the cubit keeps an
                // empty sink.
                if (auto analytics = registered<AnalyticsService>()) {
                    cubit->setEventSink([analytics](const QString& name) { analytics->sendEvent(name); });
                }
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)}};
            }};
}

ScreenBinding profileDetailsPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/profile/presentation/ProfileDetailsScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* cubit = ctx.scope.create<ProfileDetailsCubit>(registered<ProfileDetailsRepository>());
                // Fetching starts while the page is built, using the route's userId and the
                // current locale. The route arguments must carry a userId, because it is
                // dereferenced without a check.
                cubit->getProfileDetails(*ctx.args<ProfileDetailsRouteArgs>().userId, Localization::instance().locale());
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)}};
            }};
}

ScreenBinding morePage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/more/presentation/MoreScreen.qml")),
            [](PageBuildContext& ctx) {
                // Parented to the page scope, so the tools live as long as the page.
                auto* tools = new AccountPageTools(&ctx.scope);
                auto* auth = session();
                // A typed null QObject* is used when no session exists, so the screen's auth
                // property is null rather than an empty variant.
                return QVariantMap{{QStringLiteral("auth"), auth ? keepInCpp(auth) : QVariant::fromValue<QObject*>(nullptr)},
                                   {QStringLiteral("tools"), keepInCpp(tools)}};
            }};
}

ScreenBinding recoveryPasswordPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/recovery_password/presentation/RecoveryPasswordScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* bloc = ctx.scope.create<RecoveryBloc>(registered<RecoveryPasswordRepository>());
                return QVariantMap{{QStringLiteral("bloc"), keepInCpp(bloc)}};
            }};
}

ScreenBinding deletePersonalAccountPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/more/presentation/DeletePersonalAccountScreen.qml")),
            [](PageBuildContext& ctx) {
                // The route argument is dereferenced, and then the user pointer it holds is
                // checked; a null user gives the cubit an empty optional.
                const auto& user = *ctx.args<DeletePersonalAccountRouteArgs>().userEntity;
                std::optional<UserEntity> u;
                if (user) u = *user;
                auto* cubit = ctx.scope.create<DeletePersonalAccountCubit>(registered<AuthRepository>(), session(), u);
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)}};
            }};
}

void AccountPageTools::openDeleteAccount(QObject* router) {
    auto* stack = qobject_cast<StackRouter*>(router);
    // The session is resolved at call time, and nothing opens without a session and a current
    // user.
    AuthGlobalCubit* auth = session();
    if (!stack || !auth || !auth->user()) return;
    // Copies the session's user, so the delete page keeps the user as it was when the page was
    // opened.
    std::shared_ptr<const UserEntity> user = std::make_shared<const UserEntity>(*auth->user());
    (void)stack->push(DeletePersonalAccountRoute({.userEntity = user}));
}

ScreenBinding registerUserPage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/auth_scenarios/presentation/RegisterUserScreen.qml")),
            [](PageBuildContext& ctx) {
                auto* cubit = ctx.scope.create<RegisterCubit>(registered<AuthRepository>());
                if (auto analytics = registered<AnalyticsService>()) {
                    cubit->setEventSink([analytics](const QString& name) { analytics->sendEvent(name); });
                }
                // The registration page gets its own tools, parented to the page scope next to the
                // cubit.
                auto* tools = new AccountPageTools(&ctx.scope);
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)}, {QStringLiteral("tools"), keepInCpp(tools)}};
            }};
}

// The user is captured by value, so the builder can run later from its own copy.
ScreenBinding enterCodePage(const UserEntity& user) {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/auth_scenarios/presentation/EnterCodeScreen.qml")),
            [user](PageBuildContext& ctx) {
                // Its own login holder, without the login screen's analytics event.
                auto* cubit = ctx.scope.create<LoginCubit>(registered<AuthRepository>(), session());
                UserEntity shown = user;
                // Only the copy handed to QML loses its apiToken; the captured user keeps it for
                // any later build.
                shown.apiToken.clear();
                return QVariantMap{{QStringLiteral("cubit"), keepInCpp(cubit)},
                                   {QStringLiteral("user"), QVariant::fromValue(shown)}};
            }};
}

ScreenBinding supportPage(const ScreenRegistry& screens) {
    // The binding is copied, so wrapping its builder leaves the registry's own entry unchanged.
    ScreenBinding binding = screens.binding(SupportRoute::name);
    PageBuilder build = binding.build;
    // A plain page has no route name; the stand-in page shows the name of the route it stands for.
    binding.build = [build](PageBuildContext& ctx) {
        // A missing builder yields an empty map, and then no routeName is added.
        QVariantMap props = build ? build(ctx) : QVariantMap();
        const QString key = QStringLiteral("routeName");
        // Fills routeName only when the key is present and empty. For example, {routeName: ""}
        // becomes SupportRoute::name, while a map without the key, or with a non-empty name,
        // passes through unchanged.
        if (props.contains(key) && props.value(key).toString().isEmpty())
            props.insert(key, SupportRoute::name);
        return props;
    };
    return binding;
}

void AccountPageTools::openEnterCode(QObject* router, QObject* registerCubit) {
    auto* base = qobject_cast<RouterBase*>(router);
    auto* cubit = qobject_cast<RegisterCubit*>(registerCubit);
    // Any RouterBase works here, and the push goes to the closest stack router that it reports.
    StackRouter* stack = base ? base->nearestStackRouter() : nullptr;
    // Registration must have stored a user in the snapshot; otherwise nothing is pushed.
    if (!stack || !cubit || !cubit->state().registerState.data) return;
    const ScreenBinding page = enterCodePage(*cubit->state().registerState.data);
    (void)stack->pushScreen(page.component, page.build);
}

void AccountPageTools::openAbout(QObject* router) {
    auto* base = qobject_cast<RouterBase*>(router);
    StackRouter* stack = base ? base->nearestStackRouter() : nullptr;
    if (!stack) return;
    // The About page comes with the content feature; until then its stand-in page says so.
    (void)stack->pushScreen(ScreenRegistry::notAvailableYetScreenUrl(), [](PageBuildContext&) {
        return QVariantMap{{QStringLiteral("routeName"), QStringLiteral("AboutScreen")}};
    });
}

QString AccountPageTools::accidentHelpUrl() const { return QString::fromUtf8(build_settings::accidentHelpUrl); }

void AccountPageTools::openSupport(QObject* router) {
    auto* base = qobject_cast<RouterBase*>(router);
    StackRouter* stack = base ? base->nearestStackRouter() : nullptr;
    if (!stack) return;
    // Built from this stack's own registry, so it shows whatever the support route maps to there.
    const ScreenBinding page = supportPage(stack->screens());
    (void)stack->pushScreen(page.component, page.build);
}
