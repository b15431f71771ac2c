/*
 * Carries a trip step's exit from its button to the draft and the router. write stamps the
 * screen's isDraft onto each update and hands it to the draft holder. The three save methods
 * always write first, then move the router: save pops or pushes the given route, saveToPrice pops
 * or goes down to the root page and pushes a price screen, and saveReplacingPrice unwinds to a
 * price or root page. The holder and the router are held through QPointer, so once either is gone
 * the write or the move is skipped.
 */
#include "features/product/presentation/steps/product_step_save.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/product/product_routes.h"
#include "foundation/routing/root_route.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"

ProductStepSave::ProductStepSave(ProductDraftCubit& drafts, StackRouter* router, bool isDraft)
    : m_drafts(&drafts), m_router(router), m_isDraft(isDraft) {}

QString ProductStepSave::buttonText() const {
    return translate(m_isDraft ? QStringLiteral("save") : QStringLiteral("further"));
}

StackRouter* ProductStepSave::router() const { return m_router; }

void ProductStepSave::showError(const QString& key) { OverlayService::instance().showError(translate(key)); }

// The update's own isDraft is overwritten, so every save path records the flag the screen was
// opened with.
void ProductStepSave::write(ProductDraftUpdate update) {
    update.isDraft = m_isDraft;
    if (m_drafts) m_drafts->updateCurrentDraft(update);
}

PageRouteInfo ProductStepSave::priceRoute() const {
    // With the holder gone the route carries an empty id.
    return ProductPreliminaryPriceRoute({.id = m_drafts ? m_drafts->currentDraft().id : QString()});
}

void ProductStepSave::save(ProductDraftUpdate update, const PageRouteInfo& next) {
    write(std::move(update));
    if (!m_router) return;
    if (m_isDraft) m_router->pop();
    else detach(m_router->push(next));
}

void ProductStepSave::saveToPrice(ProductDraftUpdate update) {
    write(std::move(update));
    if (!m_router) return;
    if (m_isDraft) {
        m_router->pop();
        return;
    }
    // Back to the root page that is there already: a second root page would stack a second home.
    m_router->popUntilRoot();
    detach(m_router->push(priceRoute()));
}

void ProductStepSave::saveReplacingPrice(ProductDraftUpdate update) {
    write(std::move(update));
    if (!m_router) return;
    const QString price = ProductPreliminaryPriceRoute::name;
    const QString root = RootRoute::name;
    // Stops at the first price screen or root page found from the top.
    m_router->popUntil([&](const RoutePage& page) { return page.routeName() == price || page.routeName() == root; });
    // Only one price screen is kept: landing on an old one swaps it for a fresh one, and landing
    // on the root pushes one above it.
    const bool onPrice = m_router->topPage() && m_router->topPage()->routeName() == price;
    if (onPrice) detach(m_router->replace(priceRoute()));
    else detach(m_router->push(priceRoute()));
}
