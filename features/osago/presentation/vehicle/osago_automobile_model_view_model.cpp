/*
 * Runs the model step. The constructor connects the list to the model holder and fills it at once.
 * load() puts the earlier model into the search field, then asks for the models of the make picked
 * now. A pick is written to the shared vehicle holder, and the year step then opens on that same
 * holder.
 */
#include "features/osago/presentation/vehicle/osago_automobile_model_view_model.h"

#include "foundation/localization/localization.h"
#include "features/osago/osago_routes.h"
#include "features/osago/presentation/vehicle/osago_vehicle_rules.h"

OSAGOAutomobileModelViewModel::OSAGOAutomobileModelViewModel(OSAGOVehicleCubit& vehicle,
                                                             OSAGOAutomobileModelCubit& models, OSAGODraftCubit& drafts,
                                                             StackRouter& router, QObject* parent)
    : OSAGOVehicleListStep(vehicle, drafts, router, false, parent), m_models(&models) {
    searchIn(models);
    refresh();
}

void OSAGOAutomobileModelViewModel::load() {
    if (!m_models) return;
    m_models->setSearchText(OSAGOVehicleRules::nameOf(history(&OSAGOVehicleEntity::automobileModel)));
    // The make comes from the current picks, not from the history. When no make has been picked,
    // idOf gives 0, and that 0 is sent as the make id.
    const qint64 makeId = OSAGOVehicleRules::idOf(current(&OSAGOVehicleEntity::carModel));
    // load() neither awaits nor reads the returned value; it is kept only so it can be marked
    // unused.
    auto load = m_models->fetchAutomobileModel(makeId, Localization::instance().locale());
    Q_UNUSED(load);
}

QStringList OSAGOAutomobileModelViewModel::nameplateTexts() const {
    // One nameplate: the name of the make picked now, which is empty when there is none.
    return {OSAGOVehicleRules::nameOf(current(&OSAGOVehicleEntity::carModel))};
}

std::optional<OSAGOItemEntity> OSAGOAutomobileModelViewModel::historySlot() const {
    return history(&OSAGOVehicleEntity::automobileModel);
}

void OSAGOAutomobileModelViewModel::picked(const QString& name, qint64 identifier) {
    m_vehicle->pickAutomobileModel(name, identifier);
    open(OSAGOYearOfIssueRoute({.osagoVehicleCubit = m_vehicle.data()}));
}

#include "moc_osago_automobile_model_view_model.cpp"
