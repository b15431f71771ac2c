/*
 * Loads the purposes of use into the item-list state: a waiting snapshot first, then the finished
 * snapshot that osagoLoadItems builds from the repository call.
 */
#include "features/osago/domain/osago_purpose_use_vehicle_cubit.h"

OSAGOPurposeUseVehicleCubit::OSAGOPurposeUseVehicleCubit(std::shared_ptr<OSAGORepository> repository, QObject* parent)
    : Cubit(OSAGOItemListSnapshot::nothing(), parent), m_repository(std::move(repository)) {}

QCoro::Task<> OSAGOPurposeUseVehicleCubit::fetchPurposeUseVehicle() {
    auto alive = this->alive();
    emitState(OSAGOItemListSnapshot::waiting());
    auto load = osagoLoadItems<OSAGOPurposeUseVehicleEntity>(m_repository->fetchPurposeUseVehicle());
    OSAGOItemListSnapshot done = co_await load;
    // Skipped when the alive guard taken before the wait no longer holds.
    if (alive) emitState(std::move(done));
}

#include "moc_osago_purpose_use_vehicle_cubit.cpp"
