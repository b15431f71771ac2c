#include "features/osago/domain/osago_insured_cubit.h"

#include "features/osago/domain/osago_patch.h"

OSAGOInsuredCubit::OSAGOInsuredCubit(QObject* parent) : Cubit(OSAGOInsuredState{}, parent) {}

void OSAGOInsuredCubit::initState(std::optional<OSAGOInsuredEntity> entity) {
    emitState(OSAGOInsuredState{entity.value_or(OSAGOInsuredEntity{})});
}

void OSAGOInsuredCubit::setValues(const OSAGOInsuredEntity& values) {
    const auto& current = state().osagoInsuredEntity;
    if (!current) return;
    OSAGOInsuredEntity next = osagoApplyPresent(*current, values);
    next.subjectID = current->subjectID;
    emitState(OSAGOInsuredState{std::move(next)});
}

#include "moc_osago_insured_cubit.cpp"
