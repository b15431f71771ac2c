#include "features/osago/presentation/timeline/osago_out_dialog.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/stack_router.h"
#include "foundation/di/service_locator.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"

namespace {
const QUrl kDialog(QStringLiteral("qrc:/Marlevo/features/osago/presentation/timeline/OSAGOOutDialog.qml"));
} // namespace

void leaveOSAGO(RouterBase* router, OSAGODraftCubit* drafts) {
    if (!drafts && locator().isRegistered<OSAGODraftCubit>()) drafts = locator().get<OSAGODraftCubit>().get();
    if (drafts) drafts->resetLoading();
    if (!router) return;
    // A buy sheet waiting under the purchase would come back over the root page.
    OSAGOBuyModal::instance().closeBuySheets();
    if (auto* root = qobject_cast<StackRouter*>(router->rootRouter())) root->popUntilRoot();
}

ModalHandle* showOSAGOOutDialog(RouterBase* router) {
    return OverlayService::instance().showDialog(QVariant(kDialog),
                                                 {{QStringLiteral("router"), QVariant::fromValue<QObject*>(router)}});
}

ModalHandle* OSAGOExit::show(QObject* router) { return showOSAGOOutDialog(qobject_cast<RouterBase*>(router)); }

void OSAGOExit::leave(QObject* router) { leaveOSAGO(qobject_cast<RouterBase*>(router)); }

#include "moc_osago_out_dialog.cpp"
