#pragma once
// The vehicle steps without screens: the app-wide drafts over the loopback back end, a router whose
// every page is a plain page, and the chain's holder, so the steps' view models can be driven and
// their navigation read off the router.

#include "foundation/routing/route_page.h"
#include "features/osago/domain/osago_vehicle_cubit.h"
#include "features/osago/presentation/vehicle/osago_vehicle_list_model.h"
#include "tests/osago_flow/flow_fixture.h"
#include "tests/support/in_memory_secure_storage.h"

namespace vehicle_fixture {
using namespace flow_fixture;

struct Steps {
    Backend b;
    InMemorySecureStorage storage;
    std::unique_ptr<OSAGODraftCubit> drafts;
    ScreenRegistry screens;
    std::unique_ptr<AppAutoRouter> router;

    Steps() {
        drafts = std::make_unique<OSAGODraftCubit>(b.repository, storage, b.talker, b.clock);
        registerPlainScreens(screens);
        router = std::make_unique<AppAutoRouter>(&screens);
        router->start();
    }
    // Appends a draft holding the parts of `draft`, makes it current and returns its position.
    int add(const OSAGODraftEntity& draft = emptyDraft()) {
        drafts->addNewListItemAndSetCurrentIndex();
        drafts->updateDraftListItem(allParts(draft));
        return *drafts->state().currentOSAGODraftIndex;
    }
    OSAGODraftEntity at(int index) const { return drafts->state().osagoDraftList->at(index); }
    QString top() const { return router->topPage() ? router->topPage()->displayName() : QString(); }
    template <class A>
    const A* topArgs() const { return router->topPage() ? router->topPage()->route().args<A>() : nullptr; }
};

inline QStringList names(const OSAGOVehicleListModel* model) {
    QStringList out;
    for (const auto& row : model->rows()) out << row.name;
    return out;
}
inline QStringList marked(const OSAGOVehicleListModel* model) {
    QStringList out;
    for (const auto& row : model->rows())
        if (row.previous) out << row.name;
    return out;
}

inline OSAGOVehicleState chainState(const OSAGOVehicleEntity& current, const OSAGOVehicleEntity& history,
                                    bool isDraft = false) {
    OSAGOVehicleState s;
    s.isDraft = isDraft;
    s.osagoEntity = current;
    s.osagoHistoryEntity = history;
    return s;
}
} // namespace vehicle_fixture
