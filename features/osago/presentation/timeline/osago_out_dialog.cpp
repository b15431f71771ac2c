/*
 * Handles leaving the OSAGO screens: showOSAGOOutDialog opens the QML exit dialog with the
 * screen's router, and leaveOSAGO does what "out" does. OSAGOExit is the QML singleton that gives
 * QML both, taking the drafts cubit from its services at call time.
 */
#include "features/osago/presentation/timeline/osago_out_dialog.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/stack_router.h"
#include "foundation/di/module_instance.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"

namespace {
const QUrl kDialog(QStringLiteral("qrc:/Marlevo/features/osago/presentation/timeline/OSAGOOutDialog.qml"));
} // namespace

void leaveOSAGO(RouterBase* router, OSAGODraftCubit* drafts) {
    // Loading is reset even with no router, so a polling request stops whenever drafts are given.
    if (drafts) drafts->resetLoading();
    if (!router) return;
    // A buy sheet waiting under the purchase would come back over the root page.
    OSAGOBuyModal::instance().closeBuySheets();
    // Only a root router that is a StackRouter is popped; any other kind leaves the screens as
    // they are.
    if (auto* root = qobject_cast<StackRouter*>(router->rootRouter())) root->popUntilRoot();
}

ModalHandle* showOSAGOOutDialog(RouterBase* router) {
    return OverlayService::instance().showDialog(QVariant(kDialog),
                                                 {{QStringLiteral("router"), QVariant::fromValue<QObject*>(router)}});
}

OSAGOExit::OSAGOExit(Services services, QObject* parent) : QObject(parent), m_services(std::move(services)) {}

OSAGOExit& OSAGOExit::instance() { return ModuleInstance<OSAGOExit>::get(); }

void OSAGOExit::setInstance(OSAGOExit* exit) { ModuleInstance<OSAGOExit>::set(exit); }

// QML gets the same object that instance() returns, through ModuleInstance.
OSAGOExit* OSAGOExit::create(QQmlEngine*, QJSEngine*) { return ModuleInstance<OSAGOExit>::forEngine(); }

ModalHandle* OSAGOExit::show(QObject* router) { return showOSAGOOutDialog(qobject_cast<RouterBase*>(router)); }

void OSAGOExit::leave(QObject* router) {
    // An empty drafts getter passes null, and then leaveOSAGO leaves the loading alone.
    leaveOSAGO(qobject_cast<RouterBase*>(router), m_services.drafts ? m_services.drafts() : nullptr);
}

#include "moc_osago_out_dialog.cpp"
