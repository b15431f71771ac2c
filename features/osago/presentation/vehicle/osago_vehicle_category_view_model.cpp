/*
 * Runs the category step. The list follows the category holder's snapshot and is filled at once.
 * load() asks for the categories in the interface language. A pick goes to the shared vehicle
 * holder, and the make step then opens with that holder.
 */
#include "features/osago/presentation/vehicle/osago_vehicle_category_view_model.h"

#include "foundation/localization/localization.h"
#include "features/osago/osago_routes.h"

OSAGOVehicleCategoryViewModel::OSAGOVehicleCategoryViewModel(OSAGOVehicleCubit& vehicle, OSAGOCategoryCubit& categories,
                                                             OSAGODraftCubit& drafts, StackRouter& router,
                                                             QObject* parent)
    : OSAGOVehicleListStep(vehicle, drafts, router, false, parent), m_categories(&categories) {
    watch(&categories);
    refresh();
}

void OSAGOVehicleCategoryViewModel::load() {
    if (!m_categories) return;
    // The locale is read when load() runs, so a later language change does not fetch again by
    // itself.
    auto load = m_categories->fetchCategory(Localization::instance().locale());
    Q_UNUSED(load);
}

std::optional<OSAGOItemListSnapshot> OSAGOVehicleCategoryViewModel::snapshot() const {
    // Without the category holder there is no snapshot at all, rather than an empty one.
    return m_categories ? std::optional(m_categories->state()) : std::nullopt;
}

std::optional<OSAGOItemEntity> OSAGOVehicleCategoryViewModel::historySlot() const {
    return history(&OSAGOVehicleEntity::vehicleCategory);
}

void OSAGOVehicleCategoryViewModel::picked(const QString& name, qint64 identifier) {
    // The pick is written before the route opens, so the make step starts from the new category.
    m_vehicle->pickVehicleCategory(name, identifier);
    open(OSAGOCarModelRoute({.osagoVehicleCubit = m_vehicle.data()}));
}

#include "moc_osago_vehicle_category_view_model.cpp"
