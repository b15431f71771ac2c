/*
 * Keeps the list of mortgage drafts and which one is current, and emits a whole new
 * MortgageDraftState on every change. Each mutator copies state(), finds its draft by id through
 * indexOf, edits the copy and emits it. A listed-id lookup that fails is logged through logNoOp
 * and nothing is emitted. readState runs the other way, from the stored JSON back to a state. It
 * is used with the talker for logging by stateFromJson, and without one by the registered decoder.
 */
#include "features/mortgage/domain/mortgage_draft_cubit.h"

#include "foundation/utils/decoder_registry.h"
#include "foundation/utils/uuid_v1.h"
#include "features/product/domain/product_draft_entity.h"
#include "libs/talker_service/talker_service.h"

namespace {
// A draft with only a fresh id and no creation time, page or data. It is never put into drafts, so
// indexOf cannot find it, and an updateCurrentDraft while it is current is a logged no-op.
MortgageDraftEntity placeholderDraft() {
    MortgageDraftEntity draft;
    draft.id = generateUuidV1();
    return draft;
}

// A key that must be present with one JSON kind. A missing key throws with the key as its path. A
// wrong kind has the JsonDecodeError from typeError rethrown prefixed with the key, so the error
// names the field and not just the type mismatch.
const json::value& requiredOf(const json::object& map, const char* key, json::kind kind, const char* kindName) {
    const json::value* v = presentValue(map, key);
    if (!v) throw JsonDecodeError(key, "required key missing");
    if (v->kind() != kind) {
        try { json_detail::typeError(kindName, *v); }
        catch (const JsonDecodeError& e) { throw e.prefixed(key); }
    }
    return *v;
}
} // namespace

// Starts from index 0, no drafts and a placeholder current draft, under the storageKeyName key.
MortgageDraftCubit::MortgageDraftCubit(IAppSecureStorage& storage, TalkerService& talker, Clock& clock, QObject* parent)
    : PersistedCubit(MortgageDraftState{0, {}, placeholderDraft()}, storage, talker,
                     QString::fromLatin1(storageKeyName), parent),
      m_talker(talker), m_clock(clock) {}

void MortgageDraftCubit::logNoOp(const QString& what) const {
    m_talker.addInfoLog(QStringLiteral("MortgageDraftCubit: ") + what + QStringLiteral(" ignored"));
}

void MortgageDraftCubit::initialDraft() {
    MortgageDraftEntity draft;
    // The creation time is read from m_clock. The new draft goes last, so with two drafts already
    // listed the index becomes 2.
    draft.dateTimeCreate = ProductDraftEntity::dateTimeText(m_clock.now());
    draft.id = generateUuidV1();
    MortgageDraftState next = state();
    next.drafts.append(draft);
    next.currentDraftIndex = int(next.drafts.size()) - 1;
    next.currentDraft = draft;
    emitState(std::move(next));
}

bool MortgageDraftCubit::setCurrentDraft(const QString& id) {
    const auto index = state().indexOf(id);
    if (!index) {
        logNoOp(QStringLiteral("setCurrentDraft of an unknown draft"));
        return false;
    }
    MortgageDraftState next = state();
    next.currentDraftIndex = *index;
    // currentDraft is a copy of the listed entry, not a reference. Later edits must update both,
    // as updateCurrentDraft and markContractPaid do.
    next.currentDraft = next.drafts.at(*index);
    emitState(std::move(next));
    return true;
}

void MortgageDraftCubit::updateCurrentDraft(const MortgageCommonDataState& snapshot, MortgageFormPages page) {
    // By id, not by the stored index: the current draft may have been removed meanwhile.
    const auto index = state().indexOf(getCurrentDraft().id);
    if (!index) {
        logNoOp(QStringLiteral("update of a draft that is not in the list"));
        return;
    }
    MortgageDraftState next = state();
    MortgageDraftEntity draft = next.drafts.at(*index);
    draft.lastPage = page;
    draft.draft = snapshot;
    // Both the list entry and the current copy are replaced and the index is set again, so an
    // index that drifted after removals is corrected here.
    next.drafts.replace(*index, draft);
    next.currentDraftIndex = *index;
    next.currentDraft = draft;
    emitState(std::move(next));
}

void MortgageDraftCubit::markContractPaid(const QString& id, const MortgagePaidContract& contract) {
    const auto index = state().indexOf(id);
    if (!index) {
        logNoOp(QStringLiteral("payment mark of a draft that is not in the list"));
        return;
    }
    MortgageDraftState next = state();
    MortgageDraftEntity draft = next.drafts.at(*index);
    // A contract already recorded, with the same product and contractId, ends the call without
    // emitting, so repeated marks add no duplicate.
    if (draft.paidContracts.contains(contract)) return;
    draft.paidContracts.append(contract);
    next.drafts.replace(*index, draft);
    // The current copy is refreshed only when it is this draft.
    if (next.currentDraft.id == id) next.currentDraft = draft;
    emitState(std::move(next));
}

void MortgageDraftCubit::removeWhere(const QString& id) {
    MortgageDraftState next = state();
    // removeIf drops every draft with that id, not only the first. Example: with drafts A, B, C
    // and B current at 1, removing A moves the index to 0. Removing B instead leaves index 1, now
    // at C, while currentDraft still holds B.
    next.drafts.removeIf([&](const MortgageDraftEntity& d) { return d.id == id; });
    // The index follows the current draft; with it gone, it stays where it was.
    if (auto i = next.indexOf(next.currentDraft.id)) next.currentDraftIndex = *i;
    emitState(std::move(next));
}

// The removed draft stays as currentDraft, so a later updateCurrentDraft is a logged no-op until
// another draft is made current.
void MortgageDraftCubit::removeCurrentDraft() { removeWhere(getCurrentDraft().id); }

void MortgageDraftCubit::removeDraft(const QString& id) { removeWhere(id); }

MortgageDraftState MortgageDraftCubit::readState(const json::object& map, TalkerService* log) {
    MortgageDraftState s;
    // An error from the integer read that has no path yet gets the key name; one with a path is
    // rethrown as it is.
    try { s.currentDraftIndex = fromJson<int>(requiredOf(map, "currentDraftIndex", json::kind::int64, "integer")); }
    catch (const JsonDecodeError& e) { throw e.path().empty() ? e.prefixed("currentDraftIndex") : e; }
    // A missing or mistyped drafts or currentDraft fails the whole read, unlike a bad element
    // inside the list.
    const json::value& list = requiredOf(map, "drafts", json::kind::array, "array");
    const json::value& current = requiredOf(map, "currentDraft", json::kind::object, "object");

    // A draft that cannot be read is dropped alone and logged; the others survive, and the stored
    // text is not treated as unreadable (which would clear the storage on some platforms).
    int skippedBefore = 0;
    const auto& items = list.get_array();
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            s.drafts << fromJson<MortgageDraftEntity>(items[i]);
        } catch (const std::exception& e) {
            // Unreadable entries before the stored index shift it back. Example: stored index 3
            // with entries 0 and 2 unreadable gives 2 skipped, and index 1 is where entry 3 now
            // sits.
            if (int(i) < s.currentDraftIndex) ++skippedBefore;
            if (log) log->addErrorlog(e, QString(), QStringLiteral("Черновик ипотеки %1 не прочитан и пропущен").arg(i));
        }
    }
    std::optional<MortgageDraftEntity> currentDraft;
    try {
        currentDraft = fromJson<MortgageDraftEntity>(current);
    } catch (const std::exception& e) {
        if (log) log->addErrorlog(e, QString(), QStringLiteral("Текущий черновик ипотеки не прочитан"));
    }
    if (currentDraft) {
        s.currentDraft = *currentDraft;
        // A readable current draft is placed by its id, which wins over the stored index. If its
        // id is not listed, the index is only shifted.
        if (auto index = s.indexOf(currentDraft->id)) s.currentDraftIndex = *index;
        else s.currentDraftIndex -= skippedBefore;
    } else {
        // Without a readable current draft, the shifted index picks the copy from the list. An
        // index out of range, such as 0 once every draft was dropped, falls back to a placeholder.
        s.currentDraftIndex -= skippedBefore;
        const bool inList = s.currentDraftIndex >= 0 && s.currentDraftIndex < s.drafts.size();
        s.currentDraft = inList ? s.drafts.at(s.currentDraftIndex) : placeholderDraft();
    }
    return s;
}

// Registers the reader without a log under the cubit's storage name, paired with its encoder.
MARLEVO_DECODER(decoder_registry::storedState(
    "MortgageDraftCubit", [](const json::object& map) { return MortgageDraftCubit::readState(map, nullptr); }, &MortgageDraftCubit::encodeWithCodec))
