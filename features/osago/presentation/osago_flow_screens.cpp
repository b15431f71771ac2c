#include "features/osago/presentation/osago_flow_screens.h"

#include "app/data/storage/i_app_secure_storage.h"
#include "app/routing/app_routes.h"
#include "app/routing/route_page.h"
#include "app/routing/stack_router.h"
#include "app/utils/clock.h"
#include "di/service_locator.h"
#include "features/osago/domain/osago_attach_document_cubit.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/confirmation/osago_confirmation_of_purchase_controller.h"
#include "features/osago/presentation/photos/osago_attach_photo_controller.h"
#include "features/osago/presentation/policy_period/osago_policy_parameters_form.h"
#include "features/osago/presentation/timeline/osago_timeline_view_model.h"

#include <QPointer>

namespace OSAGOFlowScreens {
namespace {
Clock* g_clock = nullptr;
Clock& clock() { return g_clock ? *g_clock : Clock::system(); }

QUrl screen(const char* path) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/osago/presentation/") + QString::fromLatin1(path));
}

StackRouter& stackOf(PageBuildContext& ctx) {
    StackRouter* router = ctx.router.nearestStackRouter();
    if (!router) throw NavigationError(NavigationError::Kind::wrongArguments, ctx.route.routeName());
    return *router;
}
} // namespace

void setClock(Clock* c) { g_clock = c; }

ScreenBinding timeline() {
    return {screen("timeline/OSAGOTimelineScreen.qml"), [](PageBuildContext& ctx) {
                const int index = ctx.args<OSAGOTimelineRouteArgs>().index;
                auto* model = new OSAGOTimelineViewModel(locator().ref<OSAGODraftCubit>(), stackOf(ctx), index, clock(),
                                                         &ctx.scope);
                model->setPage(&ctx.page);
                model->open();
                return QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(model)}};
            }};
}

ScreenBinding policyParameters() {
    return {screen("policy_period/OSAGOPolicyParametersScreen.qml"), [](PageBuildContext& ctx) {
                const bool isDraft = ctx.args<OSAGOPolicyParametersRouteArgs>().isDraft;
                auto* form = new OSAGOPolicyParametersForm(locator().ref<OSAGODraftCubit>(), stackOf(ctx),
                                                           locator().ref<IAppSecureStorage>(), isDraft, clock(),
                                                           &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), QVariant::fromValue(form)}};
            }};
}

ScreenBinding attachPhoto() {
    return {screen("photos/OSAGOAttachPhotoScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<OSAGOAttachPhotoRouteArgs>();
                auto* controller = new OSAGOAttachPhotoController(locator().ref<OSAGOAttachDocumentCubit>(),
                                                                  locator().ref<OSAGODraftCubit>(), stackOf(ctx),
                                                                  args.isDraft, &ctx.scope);
                const auto& draft = args.osagoDraftEntity.get();
                controller->open(draft ? *draft : OSAGODraftEntity{});
                return QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(controller)}};
            }};
}

ScreenBinding confirmationOfPurchase() {
    return {screen("confirmation/OSAGOConfirmationOfPurchaseScreen.qml"), [](PageBuildContext& ctx) {
                const auto& args = ctx.args<OSAGOConfirmationOfPurchaseRouteArgs>();
                QPointer<RoutePage> page(&ctx.page);
                QPointer<StackRouter> router(qobject_cast<StackRouter*>(&ctx.router));
                auto close = [page, router] {
                    if (page && router) router->removeWhere([page](const RoutePage& p) { return &p == page.data(); });
                };
                auto* controller = new OSAGOConfirmationOfPurchaseController(args.osagoDraftCubit.get().get(),
                                                                             args.onTap.get(), close, &ctx.scope);
                return QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(controller)}};
            }};
}
ScreenBinding error() { return {screen("widgets/OSAGOErrorScreen.qml"), {}}; }
} // namespace OSAGOFlowScreens
