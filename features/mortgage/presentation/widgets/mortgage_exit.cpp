/*
 * Shows the mortgage flow's exit dialog with the page's router as its property, and lets the
 * dialog's "out" leave the flow through that router.
 */
#include "features/mortgage/presentation/widgets/mortgage_exit.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/router_base.h"
#include "features/mortgage/presentation/mortgage_flow_wrapper_screen.h"

ModalHandle* showExitDialog(RouterBase* router) {
    static const QUrl dialog(QStringLiteral("qrc:/Marlevo/features/mortgage/presentation/widgets/MortgageExitDialog.qml"));
    return OverlayService::instance().showDialog(QVariant(dialog),
                                                 {{QStringLiteral("router"), QVariant::fromValue<QObject*>(router)}});
}

// An object that is not a RouterBase reaches the dialog as a null router.
ModalHandle* MortgageExit::show(QObject* router) { return showExitDialog(qobject_cast<RouterBase*>(router)); }

void MortgageExit::leave(QObject* router) { leaveMortgageFlow(qobject_cast<RouterBase*>(router)); }

#include "moc_mortgage_exit.cpp"
