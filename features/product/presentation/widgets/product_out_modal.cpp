#include "features/product/presentation/widgets/product_out_modal.h"

#include "app/presentation/modals/overlay_service.h"
#include "app/routing/stack_router.h"

namespace {
const QUrl kDialog(QStringLiteral("qrc:/Marlevo/features/product/presentation/widgets/ProductOutDialog.qml"));
} // namespace

ModalHandle* showProductOutModal(RouterBase* router) {
    return OverlayService::instance().showDialog(QVariant(kDialog),
                                                 {{QStringLiteral("router"), QVariant::fromValue<QObject*>(router)}});
}

ModalHandle* ProductExit::show(QObject* router) { return showProductOutModal(qobject_cast<RouterBase*>(router)); }

void ProductExit::leave(QObject* router) {
    auto* r = qobject_cast<RouterBase*>(router);
    if (!r) return;
    if (auto* root = qobject_cast<StackRouter*>(r->rootRouter())) root->popUntilRoot();
}

#include "moc_product_out_modal.cpp"
