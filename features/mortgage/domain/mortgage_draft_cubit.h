#pragma once
// The app-wide holder of the mortgage drafts, persisted under "MortgageDraftCubit". Entering the
// flow starts or resumes a draft; each step's "further" stores the shared data and its page.
//
// Drafts are addressed by id: an update of a draft that is gone, or of an unknown id, is a logged
// no-op, and removals keep the current index on the current draft. A draft also remembers which of
// its contracts were paid.

#include "foundation/domain/persisted_cubit.h"
#include "features/mortgage/domain/mortgage_draft_routing.h"
#include "libs/base/clock.h"
#include "features/mortgage/domain/mortgage_draft_state.h"

#include <QtQml/qqmlregistration.h>

class TalkerService;

class MortgageDraftCubit : public CUBIT_BASE(PersistedCubit<MortgageDraftState>), public IMortgageDraftRouting {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app-wide mortgage drafts come from the service locator")
public:
    static constexpr const char* storageKeyName = "MortgageDraftCubit";

    MortgageDraftCubit(IAppSecureStorage& storage, TalkerService& talker, Clock& clock = Clock::system(),
                       QObject* parent = nullptr);

    // Starts a new draft at the end of the list and makes it current.
    Q_INVOKABLE void initialDraft();
    // Makes the draft with that id current; false (logged, nothing changes) for an unknown id.
    Q_INVOKABLE bool setCurrentDraft(const QString& id);
    // Stores the shared data and the page into the current draft (a draft no longer listed: a
    // logged no-op).
    void updateCurrentDraft(const MortgageCommonDataState& snapshot, MortgageFormPages page);
    const MortgageDraftEntity& getCurrentDraft() const { return state().currentDraft; }
    // Remembers a paid contract with the draft (an unknown id: a logged no-op).
    void markContractPaid(const QString& id, const MortgagePaidContract& contract);
    Q_INVOKABLE void removeCurrentDraft();
    Q_INVOKABLE void removeDraft(const QString& id);

    bool currentDraftHasCalculation() const override { return getCurrentDraft().draft.has_value(); }
    std::optional<MortgageFormPages> currentDraftLastPage() const override { return getCurrentDraft().lastPage; }


    // The stored state as read back: a draft that cannot be read is dropped alone (and logged to
    // `log` when given); the others survive.
    static MortgageDraftState readState(const json::object& map, TalkerService* log);

protected:
    MortgageDraftState stateFromJson(const json::object& map) const override { return readState(map, &m_talker); }

private:
    void removeWhere(const QString& id);
    void logNoOp(const QString& what) const;

    TalkerService& m_talker;
    Clock& m_clock;
};
