// Page builders of the support pages.
#include "features/support/presentation/support_pages.h"

#include "foundation/di/service_locator.h"
#include "foundation/environment/app_config.h"
#include "foundation/presentation/content_page_tools.h"
#include "foundation/presentation/keep_in_cpp.h"
#include "foundation/routing/page_scope.h"
#include "foundation/routing/router_base.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/package_info.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/support/domain/write_appeal_cubit.h"
#include "features/support/presentation/feedback_form_model.h"

namespace {
// Screen files are looked up in the feature's resource folder; e.g. "SupportScreen.qml" becomes
// qrc:/Marlevo/features/support/presentation/SupportScreen.qml.
QUrl screen(const char* file) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/support/presentation/") + QString::fromLatin1(file));
}

// The registered analytics as an event sink; none: events go nowhere.
std::function<void(const QString&)> analyticsEvents() {
    // Checking registration first means a missing analytics service gives an empty function
    // instead of a failing lookup; the lambda captures the looked-up service by value.
    if (!locator().isRegistered<AnalyticsService>()) return {};
    auto analytics = locator().get<AnalyticsService>();
    return [analytics](const QString& name) { analytics->sendEvent(name); };
}
} // namespace

namespace SupportPages {
ScreenBinding support() {
    return {screen("SupportScreen.qml"), [](PageBuildContext& ctx) {
                // Package info and config are optional and are passed as null pointers when not
                // registered; the tools and actions have the page scope as parent.
                const PackageInfo* package = locator().isRegistered<PackageInfo>() ? &locator().ref<PackageInfo>() : nullptr;
                const AppConfig* config = locator().isRegistered<AppConfig>() ? &locator().ref<AppConfig>() : nullptr;
                auto* tools = new ContentPageTools(package, config, analyticsEvents(), &ctx.scope);
                auto* actions = new SupportPageActions(&ctx.scope);
                return QVariantMap{{QStringLiteral("tools"), keepInCpp(tools)}, {QStringLiteral("actions"), keepInCpp(actions)}};
            }};
}

ScreenBinding feedback() {
    return {screen("FeedbackScreen.qml"), [](PageBuildContext& ctx) {
                // The scope creates a new cubit on each build, so each feedback page has its own
                // appeal state. A user is copied out only when the auth cubit is registered and
                // reports one; otherwise the form is built without a user.
                auto* cubit = ctx.scope.create<WriteAppealCubit>(locator().get<SupportRepository>());
                std::optional<UserEntity> user;
                if (locator().isRegistered<AuthGlobalCubit>() && locator().ref<AuthGlobalCubit>().user())
                    user = *locator().ref<AuthGlobalCubit>().user();
                // The home tab's policy list is not there yet: no policies to choose from.
                auto* form = new FeedbackFormModel(*cubit, user, {}, analyticsEvents(), &ctx.router, &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), keepInCpp(form)}};
            }};
}
} // namespace SupportPages

// Does nothing when the object is not a RouterBase or has no stack router above it; the result of
// pushScreen is dropped.
void SupportPageActions::openFeedback(QObject* router) {
    auto* base = qobject_cast<RouterBase*>(router);
    StackRouter* stack = base ? base->nearestStackRouter() : nullptr;
    if (!stack) return;
    const ScreenBinding page = SupportPages::feedback();
    (void)stack->pushScreen(page.component, page.build);
}

#include "moc_support_pages.cpp"
