/*
 * A QML singleton behind the travel draft cards. It builds their titles and date texts, opens a
 * stored draft on its price page, and asks before deleting one. The drafts cubit and root router
 * are fetched from the services on each call rather than kept.
 */
#include "features/product/presentation/widgets/product_draft_actions.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/kit/draft_date.h"
#include "features/product/product_routes.h"
#include "foundation/routing/stack_router.h"
#include "libs/base/clock.h"
#include "foundation/utils/detach.h"
#include "libs/base/json_codec.h"
#include "foundation/di/module_instance.h"

#include "features/product/domain/product_draft_cubit.h"
#include "features/product/presentation/widgets/product_modals.h"

#include <QPointer>

ProductDraftActions::ProductDraftActions(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

ProductDraftActions& ProductDraftActions::instance() { return ModuleInstance<ProductDraftActions>::get(); }

void ProductDraftActions::setInstance(ProductDraftActions* actions) { ModuleInstance<ProductDraftActions>::set(actions); }

ProductDraftActions* ProductDraftActions::create(QQmlEngine*, QJSEngine*) {
    return ModuleInstance<ProductDraftActions>::forEngine();
}

// Null when the services give no drafts function.
ProductDraftCubit* ProductDraftActions::drafts() const { return m_services.drafts ? m_services.drafts() : nullptr; }

// Any product other than the two named leaves the name empty, so the title is the translated
// "decor" followed by a trailing blank.
QString ProductDraftActions::title(const QString& productType) const {
    const auto type = enumFromName<ProductType>(productType);
    QString name;
    if (type == ProductType::agrTravelb2c) name = translate(QStringLiteral("product_name.agrTravelb2c"));
    else if (type == ProductType::vadEdode) name = translate(QStringLiteral("product_name.vadEdode"));
    return translate(QStringLiteral("decor")) + QLatin1Char(' ') + name;
}

QString ProductDraftActions::draftDateText(const QString& dateTimeCreate) const {
    // The date text is measured against the system clock.
    return ::draftDateText(dateTimeCreate, Clock::system());
}

// QML may pass any object. When it is not a RouterBase, the root router is used, and the stack is
// whichever router handles the price route.
bool ProductDraftActions::openDraft(QObject* router, const QString& draftId) {
    ProductDraftCubit* cubit = drafts();
    auto* base = qobject_cast<RouterBase*>(router);
    if (!base && m_services.rootRouter) base = m_services.rootRouter();
    StackRouter* stack = base ? qobject_cast<StackRouter*>(base->routerFor(ProductPreliminaryPriceRoute::name)) : nullptr;
    // A card of a draft removed meanwhile opens nothing rather than another draft.
    if (!cubit || !stack || !cubit->draft(draftId)) return false;
    detach(stack->push(ProductPreliminaryPriceRoute({.id = draftId})));
    return true;
}

ModalHandle* ProductDraftActions::removeDraft(const QString& draftId) {
    // Held as a QPointer, so a confirmation after the cubit is destroyed removes nothing.
    QPointer<ProductDraftCubit> cubit = drafts();
    return showProductRemoveModal([cubit, draftId] { if (cubit) cubit->removeDraft(draftId); },
                                  translate(QStringLiteral("remove_draft")));
}

#include "moc_product_draft_actions.cpp"
