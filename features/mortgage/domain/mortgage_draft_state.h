#pragma once
// The mortgage drafts as stored under "MortgageDraftCubit": every draft in the order started, the
// position of the current one and a copy of it (which may name a draft removed meanwhile).

#include "features/mortgage/domain/mortgage_draft_routing.h"
#include "foundation/utils/json_required.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_state.h"

#include <QList>

#include <optional>

// A contract of the draft's case that was paid. Its insurance is bought: it is never offered for
// payment again, whatever contract a later calculation gives it.
struct MortgagePaidContract {
    QString product; // "AgrSberNs" / "AgrSberIpotek"
    QString contractId;
    bool operator==(const MortgagePaidContract&) const = default;
};
BOOST_DESCRIBE_STRUCT(MortgagePaidContract, (), (product, contractId))
MARLEVO_JSON_REQUIRED(MortgagePaidContract, "product", "contractId")

struct MortgageDraftEntity {
    QString dateTimeCreate; // "yyyy-MM-dd HH:mm:ss.zzz", local time; the home screen sorts by it
    QString id;             // version-1 UUID
    std::optional<MortgageFormPages> lastPage;
    std::optional<MortgageCommonDataState> draft; // the shared data as the last "further" stored it
    QList<MortgagePaidContract> paidContracts;    // absent in drafts stored before any payment
    bool operator==(const MortgageDraftEntity&) const = default;

    bool paid(const QString& product) const {
        for (const MortgagePaidContract& c : paidContracts)
            if (c.product == product) return true;
        return false;
    }
};
BOOST_DESCRIBE_STRUCT(MortgageDraftEntity, (), (dateTimeCreate, id, lastPage, draft, paidContracts))

// "dateTimeCreate" and "id" are required. A draft without payments is stored without
// "paidContracts", exactly as before payments were remembered.
struct MortgageDraftEntityJsonFields : MortgageDraftEntity {};
BOOST_DESCRIBE_STRUCT(MortgageDraftEntityJsonFields, (MortgageDraftEntity), ())
template <>
struct JsonCodec<MortgageDraftEntity> {
    static json::value encode(const MortgageDraftEntity& v) {
        json::value out = toJson(MortgageDraftEntityJsonFields{v});
        if (v.paidContracts.isEmpty()) out.as_object().erase("paidContracts");
        return out;
    }
    static MortgageDraftEntity decode(const json::value& v) {
        json_detail::requireKeys(v, {"dateTimeCreate", "id"});
        return MortgageDraftEntity(fromJson<MortgageDraftEntityJsonFields>(v));
    }
};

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
