// Page builders of the store page.
#include "features/store/presentation/store_pages.h"

#include "foundation/routing/page_scope.h"
#include "foundation/routing/router_base.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "foundation/di/service_locator.h"
#include "features/analytics/domain/analytics_service.h"
#include "foundation/presentation/keep_in_cpp.h"
#include "features/store/domain/store_global_cubit.h"
#include "features/store/presentation/store_screen_model.h"

// Binds the store QML screen to a builder that makes one StoreScreenModel per page, parents it to
// the page scope and hands it to QML as "model".
ScreenBinding storePage() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/store/presentation/StoreScreen.qml")), [](PageBuildContext& ctx) {
                StoreScreenModel::EventSink events;
                // Analytics is optional: when no AnalyticsService is registered, the sink stays
                // empty and the model sends no events.
                if (locator().isRegistered<AnalyticsService>()) {
                    auto analytics = locator().get<AnalyticsService>();
                    events = [analytics](const QString& name) { analytics->sendEvent(name); };
                }
                // The mortgage flow covers the tabs: it goes on the app's own stack.
                RouterBase* root = ctx.router.rootRouter();
                // With no root router the model gets a null router, and a tap on the mortgage card
                // then does nothing.
                auto* model = new StoreScreenModel(locator().ref<StoreGlobalCubit>(), std::move(events),
                                                   root ? root->nearestStackRouter() : nullptr, &ctx.scope);
                return QVariantMap{{QStringLiteral("model"), keepInCpp(model)}};
            }};
}

// The push is not awaited; detach lets the push task run on its own.
void openStorePage(StackRouter& router) {
    const ScreenBinding store = storePage();
    detach(router.pushScreen(store.component, store.build));
}
