#pragma once
// The app-wide mortgage holders one step's page needs, on the loopback back end and without QML:
// the back end and its client, an in-memory secure storage, a virtual clock, the shared data
// holding the given state, and the drafts with a new current draft.

#include "features/mortgage/domain/mortgage_draft_cubit.h"
#include "features/mortgage/mortgage_calculator/domain/mortgage_common_data_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/loopback_client.h"
#include "tests/support/test_backend.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <memory>

namespace mortgage_flow {

struct MortgageHolders {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker};
    InMemorySecureStorage storage;
    VirtualClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0))};
    MortgageCommonDataCubit data;
    MortgageDraftCubit drafts{storage, talker};

    explicit MortgageHolders(const MortgageCommonDataState& state) {
        talker.setEchoToStderr(false);
        talker.init();
        data.replaceState(state);
        drafts.initialDraft();
    }
    // The drafts as the next start of the app reads them.
    std::unique_ptr<MortgageDraftCubit> restarted() {
        waitForTask(drafts.flushSaves());
        auto next = std::make_unique<MortgageDraftCubit>(storage, talker);
        waitForTask(next->recoverState());
        return next;
    }
};

} // namespace mortgage_flow
