#pragma once
// The mortgage drafts as stored under "MortgageDraftCubit": every draft in the order started, the
// position of the current one and a copy of it (which may name a draft removed meanwhile).

#include "app/routing/mortgage_draft_routing.h"
#include "app/utils/json_required.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_state.h"

#include <QList>

#include <optional>

struct MortgageDraftEntity {
    QString dateTimeCreate; // "yyyy-MM-dd HH:mm:ss.zzz", local time; the home screen sorts by it
    QString id;             // version-1 UUID
    std::optional<MortgageFormPages> lastPage;
    std::optional<MortgageCommonDataState> draft; // the shared data as the last "further" stored it
    bool operator==(const MortgageDraftEntity&) const = default;
};
BOOST_DESCRIBE_STRUCT(MortgageDraftEntity, (), (dateTimeCreate, id, lastPage, draft))
MARLEVO_JSON_REQUIRED(MortgageDraftEntity, "dateTimeCreate", "id")

struct MortgageDraftState {
    int currentDraftIndex = 0;
    QList<MortgageDraftEntity> drafts;
    MortgageDraftEntity currentDraft;
    bool operator==(const MortgageDraftState&) const = default;

    // Position of the first draft with that id.
    std::optional<int> indexOf(const QString& id) const {
        for (int i = 0; i < drafts.size(); ++i)
            if (drafts.at(i).id == id) return i;
        return std::nullopt;
    }
};
BOOST_DESCRIBE_STRUCT(MortgageDraftState, (), (currentDraftIndex, drafts, currentDraft))
MARLEVO_JSON_REQUIRED(MortgageDraftState, "currentDraftIndex", "drafts", "currentDraft")
