#pragma once
// All travel drafts in the order they were started, the position of the one being edited and a
// copy of it. `currentDraft` may still hold a draft just removed from the list.

#include "foundation/utils/json_required.h"
#include "features/product/domain/product_draft_entity.h"

#include <QList>

#include <optional>

struct ProductDraftState {
    int currentIndex = 0;
    QList<ProductDraftEntity> drafts;
    ProductDraftEntity currentDraft;
    bool operator==(const ProductDraftState&) const = default;

    // Position of the first draft with that id.
    std::optional<int> indexOf(const QString& id) const {
        for (int i = 0; i < drafts.size(); ++i)
            if (drafts.at(i).id == id) return i;
        return std::nullopt;
    }
    std::optional<ProductDraftEntity> draft(const QString& id) const {
        if (auto i = indexOf(id)) return drafts.at(*i);
        return std::nullopt;
    }
};
BOOST_DESCRIBE_STRUCT(ProductDraftState, (), (currentIndex, drafts, currentDraft))
MARLEVO_JSON_REQUIRED(ProductDraftState, "currentIndex", "drafts", "currentDraft")
