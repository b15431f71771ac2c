/*
 * Serves the home card and flow dialogs of a mortgage draft as a QML singleton. The services are
 * asked at each use: drafts() for the cubit and rootRouter() for a fallback router. openDraft
 * finds the stack router that holds the mortgage flow wrapper and pushes the flow on the draft.
 * removeDraft asks first and deletes on confirmation. removeCurrentDraftAndLeave backs the delete
 * dialog's "out" and returns to the root.
 */
#include "features/mortgage/presentation/widgets/mortgage_draft_actions.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/kit/draft_date.h"
#include "foundation/presentation/kit/remove_dialog.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/mortgage/mortgage_routes.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/utils/detach.h"
#include "foundation/di/module_instance.h"
#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"

#include <QPointer>

ModalHandle* showDeleteDraftDialog(RouterBase* router) {
    static const QUrl dialog(QStringLiteral("qrc:/Marlevo/features/mortgage/presentation/widgets/MortgageDeleteDraftDialog.qml"));
    // The dialog receives the router as its "router" property, which it hands back to
    // removeCurrentDraftAndLeave.
    return OverlayService::instance().showDialog(QVariant(dialog),
                                                 {{QStringLiteral("router"), QVariant::fromValue<QObject*>(router)}});
}

MortgageDraftActions::MortgageDraftActions(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

MortgageDraftActions& MortgageDraftActions::instance() { return ModuleInstance<MortgageDraftActions>::get(); }

void MortgageDraftActions::setInstance(MortgageDraftActions* actions) { ModuleInstance<MortgageDraftActions>::set(actions); }

MortgageDraftActions* MortgageDraftActions::create(QQmlEngine*, QJSEngine*) {
    return ModuleInstance<MortgageDraftActions>::forEngine();
}

// A service that was never set, or one that answers null, both give null.
MortgageDraftCubit* MortgageDraftActions::drafts() const { return m_services.drafts ? m_services.drafts() : nullptr; }

QString MortgageDraftActions::draftDateText(const QString& dateTimeCreate) const {
    return ::draftDateText(dateTimeCreate, Clock::system());
}

// A caller's object that is not a RouterBase falls back to the root router. Without a stack router
// for the flow wrapper route, nothing is pushed and the result is false.
bool MortgageDraftActions::openDraft(QObject* router, const QString& draftId) {
    auto* base = qobject_cast<RouterBase*>(router);
    if (!base && m_services.rootRouter) base = m_services.rootRouter();
    auto* stack = base ? qobject_cast<StackRouter*>(base->routerFor(MortgageFlowWrapperRoute::name)) : nullptr;
    if (!stack) return false;
    detach(stack->push(MortgageFlowWrapperRoute({.draftId = draftId})));
    return true;
}

ModalHandle* MortgageDraftActions::removeDraft(const QString& draftId) {
    // The cubit may be gone when the user confirms; then only the dialog closes.
    QPointer<MortgageDraftCubit> cubit = drafts();
    return showRemoveDialog(translate(QStringLiteral("remove_draft")), [cubit, draftId](ModalHandle* modal) {
        if (cubit) cubit->removeDraft(draftId);
        modal->close(true);
    });
}

ModalHandle* MortgageDraftActions::showDeleteDraftDialog(QObject* router) {
    return ::showDeleteDraftDialog(qobject_cast<RouterBase*>(router));
}

// Leaves the flow even when there is no drafts cubit to remove from.
void MortgageDraftActions::removeCurrentDraftAndLeave(QObject* router) {
    if (MortgageDraftCubit* cubit = drafts()) cubit->removeCurrentDraft();
    leaveMortgageFlow(qobject_cast<RouterBase*>(router));
}

#include "moc_mortgage_draft_actions.cpp"
