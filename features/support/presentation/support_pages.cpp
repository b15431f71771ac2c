// Page builders of the support pages.
#include "features/support/presentation/support_pages.h"

#include "foundation/routing/page_scope.h"
#include "foundation/routing/router_base.h"
#include "foundation/routing/stack_router.h"
#include "foundation/di/service_locator.h"
#include "features/about/presentation/about_pages.h"
#include "features/about/presentation/content_page_tools.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/auth/domain/auth_global_cubit.h"
#include "features/auth_scenarios/presentation/account_page_tools.h"
#include "features/support/domain/write_appeal_cubit.h"
#include "features/support/presentation/feedback_form_model.h"

namespace {
QUrl screen(const char* file) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/support/presentation/") + QString::fromLatin1(file));
}
} // namespace

namespace SupportPages {
ScreenBinding support() {
    return {screen("SupportScreen.qml"), [](PageBuildContext& ctx) {
                auto* tools = AboutPages::contentPageTools(&ctx.scope);
                auto* actions = new SupportPageActions(&ctx.scope);
                return QVariantMap{{QStringLiteral("tools"), keepInCpp(tools)}, {QStringLiteral("actions"), keepInCpp(actions)}};
            }};
}

ScreenBinding feedback() {
    return {screen("FeedbackScreen.qml"), [](PageBuildContext& ctx) {
                auto* cubit = ctx.scope.create<WriteAppealCubit>(locator().get<SupportRepository>());
                std::optional<UserEntity> user;
                if (locator().isRegistered<AuthGlobalCubit>() && locator().ref<AuthGlobalCubit>().user())
                    user = *locator().ref<AuthGlobalCubit>().user();
                FeedbackFormModel::EventSink events;
                if (locator().isRegistered<AnalyticsService>()) {
                    auto analytics = locator().get<AnalyticsService>();
                    events = [analytics](const QString& name) { analytics->sendEvent(name); };
                }
                // The home tab's policy list is not there yet: no policies to choose from.
                auto* form = new FeedbackFormModel(*cubit, user, {}, std::move(events), &ctx.router, &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), keepInCpp(form)}};
            }};
}
} // namespace SupportPages

void SupportPageActions::openFeedback(QObject* router) {
    auto* base = qobject_cast<RouterBase*>(router);
    StackRouter* stack = base ? base->nearestStackRouter() : nullptr;
    if (!stack) return;
    const ScreenBinding page = SupportPages::feedback();
    (void)stack->pushScreen(page.component, page.build);
}

#include "moc_support_pages.cpp"
