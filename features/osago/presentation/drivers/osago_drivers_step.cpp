/*
 * Runs the drivers step's actions on the shared holder. Card taps and the add control push the
 * driver form over this holder, the delete dialog removes a driver from it, and the save turns it
 * into a draft patch. Each action first checks that the guarded holder and router still exist and
 * does nothing, or returns false, without them.
 */
#include "features/osago/presentation/drivers/osago_drivers_step.h"

#include "foundation/localization/localization.h"
#include "foundation/presentation/kit/remove_dialog.h"
#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/osago/osago_routes.h"
#include "foundation/routing/stack_router.h"
#include "features/osago/domain/osago_draft_cubit.h"
#include "features/osago/domain/osago_driver_cubit.h"
#include "features/osago/presentation/osago_step_save.h"

OSAGODriversStep::OSAGODriversStep(OSAGODriverCubit& holder, OSAGODraftCubit& drafts, StackRouter& router,
                                   bool isDraft, QObject* parent)
    : QObject(parent), m_holder(&holder), m_drafts(&drafts), m_router(&router), m_isDraft(isDraft) {}

void OSAGODriversStep::setUnlimited(bool unlimited) {
    if (m_holder) m_holder->switchRestrictionsNumberDriver(unlimited);
}

// Editing needs a position that names an existing driver. The form gets the position itself as
// countDrivers, so the card at position 0 is handed 0.
bool OSAGODriversStep::openDriver(int position) {
    if (!m_holder || !m_router || position < 0 || position >= m_holder->driverCount()) return false;
    OSAGODriverDetailRouteArgs args{
        .index = position, .countDrivers = position, .osagoDriverCubit = m_holder.data(), .isDraft = true};
    OSAGOStepSave::pushReported(m_router, OSAGODriverDetailRoute(std::move(args)));
    return true;
}

bool OSAGODriversStep::addDriver() {
    if (!m_holder || !m_router || !m_holder->canAddDriver()) return false;
    // Adding leaves the index unset, meaning a new driver, and passes the current count. With two
    // drivers, the new form gets countDrivers 2. isDraft keeps its default.
    OSAGODriverDetailRouteArgs args{.countDrivers = m_holder->driverCount(), .osagoDriverCubit = m_holder.data()};
    OSAGOStepSave::pushReported(m_router, OSAGODriverDetailRoute(std::move(args)));
    return true;
}

ModalHandle* OSAGODriversStep::askRemoveDriver(int position) {
    // The dialog's callback can run after this step is gone, so it captures a guarded copy of the
    // holder and the position rather than this.
    QPointer<OSAGODriverCubit> holder = m_holder;
    return showRemoveDialog(translate(QStringLiteral("remove_driver_title")), [holder, position](ModalHandle* modal) {
        if (holder) holder->removeItemListOSAGODriver(position);
        modal->close(true);
    });
}

bool OSAGODriversStep::save() {
    if (!m_holder) return false;
    // An empty list is refused only while drivers are limited. With the switch on, zero drivers
    // may be saved.
    if (m_holder->driverCount() == 0 && !m_holder->isRestrictionsNumberDriver()) {
        OverlayService::instance().showError(translate(QStringLiteral("error")),
                                             translate(QStringLiteral("error_empty_drivers")), 5);
        return false;
    }
    QPointer<OSAGODriverCubit> holder = m_holder;
    OSAGOStepSave step(m_drafts, m_router, m_isDraft);
    return step.commit(
        [holder] {
            OSAGODraftPatch patch;
            if (!holder) return patch;
            holder->setMultidrive();
            patch.osagoDriverState = holder->state();
            return patch;
        },
        OSAGOPolicyParametersRoute({.isDraft = false}));
}

#include "moc_osago_drivers_step.cpp"
