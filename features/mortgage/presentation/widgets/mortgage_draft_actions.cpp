#include "features/mortgage/presentation/widgets/mortgage_draft_actions.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/kit/draft_date.h"
#include "foundation/presentation/kit/remove_dialog.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/app_auto_router.h"
#include "features/mortgage/mortgage_routes.h"
#include "libs/base/clock.h"
#include "foundation/utils/detach.h"
#include "foundation/di/service_locator.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"

#include <QPointer>

ModalHandle* showDeleteDraftDialog(RouterBase* router) {
    static const QUrl dialog(QStringLiteral("qrc:/Marlevo/features/mortgage/presentation/widgets/MortgageDeleteDraftDialog.qml"));
    return OverlayService::instance().showDialog(QVariant(dialog),
                                                 {{QStringLiteral("router"), QVariant::fromValue<QObject*>(router)}});
}

MortgageDraftCubit* MortgageDraftActions::drafts() {
    return locator().isRegistered<MortgageDraftCubit>() ? locator().get<MortgageDraftCubit>().get() : nullptr;
}

QString MortgageDraftActions::draftDateText(const QString& dateTimeCreate) const {
    return ::draftDateText(dateTimeCreate, Clock::system());
}

bool MortgageDraftActions::openDraft(QObject* router, const QString& draftId) {
    auto* base = qobject_cast<RouterBase*>(router);
    if (!base && locator().isRegistered<AppAutoRouter>()) base = locator().get<AppAutoRouter>().get();
    auto* stack = base ? qobject_cast<StackRouter*>(base->routerFor(MortgageFlowWrapperRoute::name)) : nullptr;
    if (!stack) return false;
    detach(stack->push(MortgageFlowWrapperRoute({.draftId = draftId})));
    return true;
}

ModalHandle* MortgageDraftActions::removeDraft(const QString& draftId) {
    QPointer<MortgageDraftCubit> cubit = drafts();
    return showRemoveDialog(translate(QStringLiteral("remove_draft")), [cubit, draftId](ModalHandle* modal) {
        if (cubit) cubit->removeDraft(draftId);
        modal->close(true);
    });
}

ModalHandle* MortgageDraftActions::showDeleteDraftDialog(QObject* router) {
    return ::showDeleteDraftDialog(qobject_cast<RouterBase*>(router));
}

void MortgageDraftActions::removeCurrentDraftAndLeave(QObject* router) {
    if (MortgageDraftCubit* cubit = drafts()) cubit->removeCurrentDraft();
    leaveMortgageFlow(qobject_cast<RouterBase*>(router));
}

#include "moc_mortgage_draft_actions.cpp"
