#pragma once
// How a trip step ends when its main button passes: the step's state goes into the current draft
// (with the screen's isDraft), then a step opened from the price screen closes and any other one
// opens the next step. The two last steps go on to the price screen instead (see below).

#include "foundation/routing/page_route_info.h"
#include "features/product/domain/product_draft_cubit.h"

#include <QPointer>

class StackRouter;

class ProductStepSave {
public:
    ProductStepSave(ProductDraftCubit& drafts, StackRouter* router, bool isDraft);

    bool isDraft() const { return m_isDraft; }
    // "save" or "further", translated.
    QString buttonText() const;
    ProductDraftCubit& drafts() const { return *m_drafts; }
    StackRouter* router() const;

    // Writes the update into the current draft; then back (isDraft) or on to `next`.
    void save(ProductDraftUpdate update, const PageRouteInfo& next);
    // The risks step: written, then back (isDraft) or down to the existing root page with a fresh
    // price screen of the current draft on top of it.
    void saveToPrice(ProductDraftUpdate update);
    // The travellers step, whatever isDraft: written, then back to the nearest price screen or root
    // page (the first page otherwise), which a fresh price screen of the current draft replaces.
    void saveReplacingPrice(ProductDraftUpdate update);

    // A failed check: the error banner with the translation of the key.
    static void showError(const QString& key);

private:
    void write(ProductDraftUpdate update);
    PageRouteInfo priceRoute() const;

    QPointer<ProductDraftCubit> m_drafts;
    QPointer<StackRouter> m_router;
    bool m_isDraft;
};
