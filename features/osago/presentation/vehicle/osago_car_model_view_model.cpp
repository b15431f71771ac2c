/*
 * Runs the make step. The list is connected to the make holder and filled at once. load() puts the
 * earlier make into the search field and asks for the makes of the current category in the
 * interface language. A pick goes to the shared vehicle holder, and the model step then opens on
 * that holder.
 */
#include "features/osago/presentation/vehicle/osago_car_model_view_model.h"

#include "foundation/localization/localization.h"
#include "features/osago/osago_routes.h"
#include "features/osago/presentation/vehicle/osago_vehicle_rules.h"

OSAGOCarModelViewModel::OSAGOCarModelViewModel(OSAGOVehicleCubit& vehicle, OSAGOCarModelCubit& makes,
                                               OSAGODraftCubit& drafts, StackRouter& router, QObject* parent)
    : OSAGOVehicleListStep(vehicle, drafts, router, true, parent), m_makes(&makes) {
    searchIn(makes);
    refresh();
}

void OSAGOCarModelViewModel::load() {
    if (!m_makes) return;
    // The search text is set before the fetch starts. With no earlier make, it is empty.
    m_makes->setSearchText(OSAGOVehicleRules::nameOf(history(&OSAGOVehicleEntity::carModel)));
    auto load = m_makes->fetchCarModel(categoryId(), Localization::instance().locale());
    Q_UNUSED(load);
}

// The title follows the category. Any id not in the switch, including 0, gets the
// special-equipment key.
QString OSAGOCarModelViewModel::titleKey() const { return OSAGOVehicleRules::makeTitleKey(categoryId()); }

std::optional<OSAGOItemEntity> OSAGOCarModelViewModel::historySlot() const {
    return history(&OSAGOVehicleEntity::carModel);
}

void OSAGOCarModelViewModel::picked(const QString& name, qint64 identifier) {
    m_vehicle->pickCarModel(name, identifier);
    open(OSAGOAutomobileModelRoute({.osagoVehicleCubit = m_vehicle.data()}));
}

#include "moc_osago_car_model_view_model.cpp"
