#pragma once
// The insured person's form holder: a working copy of the draft's insured part, made per visit of
// the step and never persisted by itself (the step's save writes it into the draft).

#include "app/domain/cubit.h"
#include "features/osago/domain/osago_insured_entity.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

struct OSAGOInsuredState {
    std::optional<OSAGOInsuredEntity> osagoInsuredEntity;
    bool operator==(const OSAGOInsuredState&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOInsuredState, (), (osagoInsuredEntity))
OSAGO_NAMED_TEXT_FORM(OSAGOInsuredState)

class OSAGOInsuredCubit : public CUBIT_BASE(Cubit<OSAGOInsuredState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the insured person's step")
public:
    explicit OSAGOInsuredCubit(QObject* parent = nullptr);

    // The given person, or one with every field absent.
    void initState(std::optional<OSAGOInsuredEntity> entity = std::nullopt);
    // Every field present in `values` replaces the person's; absent ones keep theirs, and the
    // subject id the back office gave is always kept. Without a person nothing changes.
    void setValues(const OSAGOInsuredEntity& values);
    // The person being edited (one with every field absent before initState).
    OSAGOInsuredEntity entity() const { return state().osagoInsuredEntity.value_or(OSAGOInsuredEntity{}); }
};
