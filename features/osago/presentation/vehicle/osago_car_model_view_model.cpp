#include "features/osago/presentation/vehicle/osago_car_model_view_model.h"

#include "app/localization/localization.h"
#include "app/routing/app_routes.h"
#include "features/osago/presentation/vehicle/osago_vehicle_rules.h"

OSAGOCarModelViewModel::OSAGOCarModelViewModel(OSAGOVehicleCubit& vehicle, OSAGOCarModelCubit& makes,
                                               OSAGODraftCubit& drafts, StackRouter& router, QObject* parent)
    : OSAGOVehicleListStep(vehicle, drafts, router, true, parent), m_makes(&makes) {
    watch(&makes);
    refresh();
}

void OSAGOCarModelViewModel::load() {
    if (!m_makes) return;
    m_makes->setSearchText(OSAGOVehicleRules::nameOf(history(&OSAGOVehicleEntity::carModel)));
    auto load = m_makes->fetchCarModel(categoryId(), Localization::instance().locale());
    Q_UNUSED(load);
}

QString OSAGOCarModelViewModel::titleKey() const { return OSAGOVehicleRules::makeTitleKey(categoryId()); }

QString OSAGOCarModelViewModel::searchText() const {
    return m_makes ? m_makes->state().searchText.value_or(QString()) : QString();
}

void OSAGOCarModelViewModel::setSearchText(const QString& text) {
    if (m_makes) m_makes->setSearchText(text);
}

std::optional<OSAGOItemListSnapshot> OSAGOCarModelViewModel::snapshot() const {
    return m_makes ? m_makes->snapshot() : std::nullopt;
}

QList<OSAGOItemEntity> OSAGOCarModelViewModel::shown(const QList<OSAGOItemEntity>& loaded) const {
    return m_makes ? m_makes->filterList(loaded) : loaded;
}

std::optional<OSAGOItemEntity> OSAGOCarModelViewModel::historySlot() const {
    return history(&OSAGOVehicleEntity::carModel);
}

void OSAGOCarModelViewModel::picked(const QString& name, qint64 identifier) {
    m_vehicle->pickCarModel(name, identifier);
    open(OSAGOAutomobileModelRoute({.osagoVehicleCubit = m_vehicle.data()}));
}

#include "moc_osago_car_model_view_model.cpp"
