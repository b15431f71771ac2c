/*
 * Shows the leave dialog with the screen's router and carries out leaving: the welcome sheets
 * close, then the root stack pops to its root. ProductExit exposes both to QML and casts the
 * passed object to RouterBase, which yields null for non-routers.
 */
#include "features/product/presentation/widgets/product_out_modal.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/stack_router.h"
#include "features/product/presentation/welcome/product_welcome_modal.h"

namespace {
const QUrl kDialog(QStringLiteral("qrc:/Marlevo/features/product/presentation/widgets/ProductOutDialog.qml"));
} // namespace

ModalHandle* showProductOutModal(RouterBase* router) {
    return OverlayService::instance().showDialog(QVariant(kDialog),
                                                 {{QStringLiteral("router"), QVariant::fromValue<QObject*>(router)}});
}

ModalHandle* ProductExit::show(QObject* router) { return showProductOutModal(qobject_cast<RouterBase*>(router)); }

void leaveProductFlow(RouterBase* router) {
    // The entry sheet belongs to the purchase being left.
    ProductWelcomeModal::instance().closeSheets();
    if (!router) return;
    // Pages are popped only when the root router is a StackRouter; the sheets are closed either
    // way.
    if (auto* root = qobject_cast<StackRouter*>(router->rootRouter())) root->popUntilRoot();
}

void ProductExit::leave(QObject* router) { leaveProductFlow(qobject_cast<RouterBase*>(router)); }

#include "moc_product_out_modal.cpp"
