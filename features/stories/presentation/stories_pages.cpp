// Page builders of the stories viewer.
#include "features/stories/presentation/stories_pages.h"

#include "foundation/routing/page_scope.h"
#include "features/stories/stories_routes.h"
#include "foundation/routing/router_base.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/presentation/keep_in_cpp.h"
#include "features/stories/domain/app_stories.h"
#include "features/stories/domain/stories_cubit.h"
#include "features/stories/presentation/stories_screen_model.h"

#include <QPointer>

namespace {
// When this is null, the players use Clock::system().
Clock* s_clock = nullptr;
// This is a test override of the holder; when it is unset, appStoriesCubit falls back to
// AppStories::current().
std::function<StoriesCubit*()>& cubitSource() {
    static std::function<StoriesCubit*()> source;
    return source;
}
StoriesCubit* appStoriesCubit() {
    if (cubitSource()) return cubitSource()();
    return AppStories::current();
}
} // namespace

namespace StoriesPages {
void setClock(Clock* clock) { s_clock = clock; }
void setStoriesCubit(std::function<StoriesCubit*()> cubit) { cubitSource() = std::move(cubit); }

ScreenBinding viewer() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/features/stories/presentation/StoriesScreen.qml")), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<StoriesRouteArgs>();
                // The holder is held by QPointer, so once it is destroyed the sort callback does
                // nothing.
                QPointer<StoriesCubit> cubit = appStoriesCubit();
                // The model receives this as the action for the system back.
                auto sort = [cubit] {
                    if (cubit) cubit->sortStories();
                };
                // Each page's model gets the page arguments, the clock, the nearest stack router
                // and the page object, and is parented to the page scope.
                auto* model = new StoriesScreenModel(args, s_clock ? *s_clock : Clock::system(),
                                                     ctx.router.nearestStackRouter(), &ctx.page, sort, &ctx.scope);
                return QVariantMap{{QStringLiteral("model"), keepInCpp(model)}};
            }};
}
} // namespace StoriesPages
