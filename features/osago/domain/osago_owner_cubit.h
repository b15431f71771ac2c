#pragma once
// The owner's form holder: a working copy of the draft's owner part, made per visit of the step
// and never persisted by itself (the step's save writes it into the draft).

#include "app/domain/cubit.h"
#include "features/osago/domain/osago_owner_entity.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

struct OSAGOOwnerState {
    std::optional<OSAGOOwnerEntity> osagoOwnerEntity;
    bool operator==(const OSAGOOwnerState&) const = default;
};
BOOST_DESCRIBE_STRUCT(OSAGOOwnerState, (), (osagoOwnerEntity))
OSAGO_NAMED_TEXT_FORM(OSAGOOwnerState)

class OSAGOOwnerCubit : public CUBIT_BASE(Cubit<OSAGOOwnerState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the owner's step")
public:
    explicit OSAGOOwnerCubit(QObject* parent = nullptr);

    // The given owner, or one with every field absent.
    void initState(std::optional<OSAGOOwnerEntity> entity = std::nullopt);
    // Every field present in `values` replaces the owner's; absent ones keep theirs, and the
    // subject id the back office gave is always kept. Without an owner nothing changes.
    void setValues(const OSAGOOwnerEntity& values);
    OSAGOOwnerEntity entity() const { return state().osagoOwnerEntity.value_or(OSAGOOwnerEntity{}); }
};
