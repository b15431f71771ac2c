#pragma once
// The insured person's form holder: a working copy of the draft's insured part, made per visit of
// the step and never persisted by itself (the step's save writes it into the draft).

#include "features/osago/domain/osago_person_cubit.h"
#include "features/osago/domain/osago_insured_entity.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

struct OSAGOInsuredState {
    std::optional<OSAGOInsuredEntity> osagoInsuredEntity;
    bool operator==(const OSAGOInsuredState&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOInsuredState, (), (osagoInsuredEntity))
OSAGO_NAMED_TEXT_FORM(OSAGOInsuredState)

class OSAGOInsuredCubit : public CUBIT_BASE(OSAGOPersonCubit<OSAGOInsuredState, OSAGOInsuredEntity, &OSAGOInsuredState::osagoInsuredEntity>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the insured person's step")
public:
    using OSAGOPersonCubit::OSAGOPersonCubit;
};
