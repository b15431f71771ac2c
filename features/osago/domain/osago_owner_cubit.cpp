#include "features/osago/domain/osago_owner_cubit.h"

#include "features/osago/domain/osago_patch.h"

OSAGOOwnerCubit::OSAGOOwnerCubit(QObject* parent) : Cubit(OSAGOOwnerState{}, parent) {}

void OSAGOOwnerCubit::initState(std::optional<OSAGOOwnerEntity> entity) {
    emitState(OSAGOOwnerState{entity.value_or(OSAGOOwnerEntity{})});
}

void OSAGOOwnerCubit::setValues(const OSAGOOwnerEntity& values) {
    const auto& current = state().osagoOwnerEntity;
    if (!current) return;
    OSAGOOwnerEntity next = osagoApplyPresent(*current, values);
    next.subjectID = current->subjectID;
    emitState(OSAGOOwnerState{std::move(next)});
}

#include "moc_osago_owner_cubit.cpp"
