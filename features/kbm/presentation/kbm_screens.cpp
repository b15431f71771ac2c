// Page builders of the bonus-malus screens.
#include "features/kbm/presentation/kbm_screens.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "features/kbm/kbm_routes.h"
#include "foundation/routing/page_scope.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/di/service_locator.h"
#include "foundation/presentation/keep_in_cpp.h"
#include "features/kbm/domain/kbm_request_cubit.h"
#include "features/kbm/presentation/kbm_history_models.h"
#include "features/kbm/presentation/kbm_request_forms.h"
#include "features/scan_document/data/scan_photo_store.h"
#include "features/scan_document/domain/scan_document_cubit.h"

namespace KBMScreens {
namespace {
// Set through setClock. clock() reads it each time a page is built, so a clock set later reaches
// only pages built after it; null falls back to the system clock.
Clock* g_clock = nullptr;
Clock& clock() { return g_clock ? *g_clock : Clock::system(); }

// Joins a page file name to the flow's qrc folder. For example, "KBMRequestSuccessScreen.qml"
// becomes that folder's path followed by the name.
QUrl screen(const char* file) {
    return QUrl(QStringLiteral("qrc:/Marlevo/features/kbm/presentation/") + QString::fromLatin1(file));
}

const QUrl kExitDialog(QStringLiteral("qrc:/Marlevo/features/kbm/presentation/KBMExitDialog.qml"));
} // namespace

// Forms that are already built keep the Clock reference they were given; only builds after this
// call see the new one.
void setClock(Clock* c) { g_clock = c; }

ScreenBinding history() {
    return {screen("PreviousKBMRequestsListScreen.qml"), [](PageBuildContext& ctx) {
                // The cubit is created in the page's scope, which is where backToHistory later
                // looks it up, through the first page of the flow, to reload it.
                auto* cubit = ctx.scope.create<KBMRequestCubit>(locator().get<KBMRequestRepository>());
                auto* model = new PreviousKBMRequestsListModel(*cubit, ctx.router.nearestStackRouter(), &ctx.scope);
                cubit->reload();
                return QVariantMap{{QStringLiteral("model"), keepInCpp(model)}};
            }};
}

ScreenBinding details() {
    return {screen("KBMRequestDetailsScreen.qml"), [](PageBuildContext& ctx) {
                // The request id comes from the route arguments and is handed to the model, which
                // loads it right away.
                const QString id = ctx.args<KBMRequestDetailsBlocProviderRouteArgs>().id;
                auto* cubit = ctx.scope.create<KBMRequestDetailsCubit>(locator().get<KBMRequestRepository>());
                auto* model = new KBMRequestDetailsModel(*cubit, id, &ctx.scope);
                model->load();
                return QVariantMap{{QStringLiteral("model"), keepInCpp(model)}};
            }};
}

ScreenBinding driver() {
    return {screen("KBMRequestFormDriverScreen.qml"), [](PageBuildContext& ctx) {
                // The scanner and the form share the page scope. Each document the scanner reports
                // through scanned goes to applyScan, which fills only the driver's fields. The
                // scanner reaches QML as a plain object pointer, while the form goes through
                // keepInCpp.
                auto* scanner = ctx.scope.create<ScanDocumentCubit>(locator().get<ScanDocumentRepository>(), clock(),
                                                                    std::make_shared<ScanPhotoStore>());
                auto* form = new KBMRequestFormDriver(ctx.router.nearestStackRouter(), &ctx.scope);
                QObject::connect(scanner, &ScanDocumentCubit::scanned, form, &KBMRequestFormDriver::applyScan);
                return QVariantMap{{QStringLiteral("form"), keepInCpp(form)},
                                   {QStringLiteral("scanCubit"), QVariant::fromValue(scanner)}};
            }};
}

ScreenBinding kbmInfo() {
    return {screen("KBMRequestFormKBMInfoScreen.qml"), [](PageBuildContext& ctx) {
                // When the arguments carry no request, the step starts from
                // KBMRequestEntity::initial(), so the page can still be built on its own.
                const auto& kbm = ctx.args<KBMRequestFormKBMInfoRouteArgs>().kbm.get();
                auto* form = new KBMRequestFormKBMInfo(kbm ? *kbm : KBMRequestEntity::initial(), clock(),
                                                       ctx.router.nearestStackRouter(), &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), keepInCpp(form)}};
            }};
}

ScreenBinding contactInfo() {
    return {screen("KBMRequestFormContactInfoScreen.qml"), [](PageBuildContext& ctx) {
                const auto& kbm = ctx.args<KBMRequestFormContactInfoRouteArgs>().kbm.get();
                // This sending cubit belongs to this page's scope and is a separate object from
                // the history page's cubit. That is why backToHistory has to reload the history's
                // cubit itself.
                auto* cubit = ctx.scope.create<KBMRequestCubit>(locator().get<KBMRequestRepository>());
                auto* form = new KBMRequestFormContactInfo(kbm ? *kbm : KBMRequestEntity::initial(), *cubit,
                                                           ctx.router.nearestStackRouter(), &ctx.scope);
                return QVariantMap{{QStringLiteral("form"), keepInCpp(form)}};
            }};
}

// The success page has no builder, so no holders are made for it.
ScreenBinding success() { return {screen("KBMRequestSuccessScreen.qml"), {}}; }
} // namespace KBMScreens

// The page's router is passed to the dialog's properties under "router".
ModalHandle* KBMFlow::showExitDialog(QObject* router) {
    return OverlayService::instance().showDialog(QVariant(KBMScreens::kExitDialog),
                                                 {{QStringLiteral("router"), QVariant::fromValue(router)}});
}

// Anything that is not a RouterBase is ignored. The root router is popped to its first page only
// when it is a StackRouter.
void KBMFlow::leave(QObject* router) {
    auto* base = qobject_cast<RouterBase*>(router);
    if (!base) return;
    if (auto* root = qobject_cast<StackRouter*>(base->rootRouter())) root->popUntilRoot();
}

// Pops the nearest stack router to its first page. It then looks in that page's scope for a
// KBMRequestCubit and reloads it. Nothing happens without a router, and there is no reload when
// the first page has no scope or no such cubit.
void KBMFlow::backToHistory(QObject* router) {
    auto* base = qobject_cast<RouterBase*>(router);
    StackRouter* flow = base ? base->nearestStackRouter() : nullptr;
    if (!flow) return;
    flow->popUntilRoot();
    RoutePage* first = flow->pages().isEmpty() ? nullptr : flow->pages().first();
    KBMRequestCubit* history = first && first->scope() ? first->scope()->find<KBMRequestCubit>() : nullptr;
    if (history) history->reload();
}

#include "moc_kbm_screens.cpp"
