#pragma once
// The owner's form holder: a working copy of the draft's owner part, made per visit of the step
// and never persisted by itself (the step's save writes it into the draft).

#include "features/osago/domain/osago_person_cubit.h"
#include "features/osago/domain/osago_owner_entity.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

struct OSAGOOwnerState {
    std::optional<OSAGOOwnerEntity> osagoOwnerEntity;
    bool operator==(const OSAGOOwnerState&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOOwnerState, (), (osagoOwnerEntity))
OSAGO_NAMED_TEXT_FORM(OSAGOOwnerState)

class OSAGOOwnerCubit : public CUBIT_BASE(OSAGOPersonCubit<OSAGOOwnerState, OSAGOOwnerEntity, &OSAGOOwnerState::osagoOwnerEntity>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the owner's step")
public:
    using OSAGOPersonCubit::OSAGOPersonCubit;
};
