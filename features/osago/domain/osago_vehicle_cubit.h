#pragma once
// The picks of the vehicle chain (category, make, model, year, properties, purpose), shared by the
// chain's pages, and the history of earlier passes that marks rows and pre-fills fields. Every
// operation emits one state; nothing is stored here (the purpose step writes the state into the
// draft).
//
// The pick* operations run the history rule of their slot: set the current pick, compare it with
// the history slot and, when they differ, clear the later history slots, then record the pick in
// the history.

#include "foundation/domain/cubit.h"
#include "features/osago/domain/osago_vehicle_entity.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

class OSAGOVehicleCubit : public CUBIT_BASE(Cubit<OSAGOVehicleState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the vehicle category route")
public:
    using Slot = std::optional<OSAGOItemEntity> OSAGOVehicleEntity::*;

    // isDraft: the chain was opened from the draft's timeline (true) or starts a new draft.
    explicit OSAGOVehicleCubit(bool isDraft, QObject* parent = nullptr);

    bool holderIsDraft() const { return m_isDraft; }

    // The draft's vehicle part with the holder's isDraft; none: empty picks and history.
    void initState(const std::optional<OSAGOVehicleState>& draftState);
    // Empties the current picks; isDraft and the history stay.
    void resetState();

    void setVehicleCategory(const QString& name, qint64 identifier);
    void setCarModel(const QString& name, qint64 identifier);
    void setAutomobileModel(const QString& name, qint64 identifier);
    void setYearOfIssue(const QString& name, qint64 identifier);
    void setVehicleProperties(const QString& name, double identifier);

    void setVehicleCategoryHistory(const QString& name, qint64 identifier);
    void setCarModelHistory(const QString& name, qint64 identifier);
    void setAutomobileModelHistory(const QString& name, qint64 identifier);
    void setYearOfIssueHistory(const QString& name, qint64 identifier);
    void setVehiclePropertiesHistory(const QString& name, double identifier);

    // The current and the history purpose, in one state.
    void setThePurposeOfUsingTheVehicle(const QString& name, qint64 identifier);

    // Each sets its history slot to an empty item (not to null).
    void clearCarModelHistory();
    void clearAutomobileModelHistory();
    void clearYearOfIssueHistory();
    void clearVehiclePropertiesHistory();
    void clearTheHistoryThePurposeOfUsingTheVehicle();

    // Picks with the history rule. The category pick first empties every current pick.
    void pickVehicleCategory(const QString& name, qint64 identifier);
    void pickCarModel(const QString& name, qint64 identifier);
    void pickAutomobileModel(const QString& name, qint64 identifier);
    void pickYearOfIssue(const QString& name, qint64 identifier);
    void pickVehicleProperties(const QString& name, double identifier);

    // Current and history items of a slot (none when the entity or the slot is absent).
    std::optional<OSAGOItemEntity> current(Slot slot) const;
    std::optional<OSAGOItemEntity> history(Slot slot) const;

private:
    static OSAGOItemEntity _setEntity(const QString& name, double identifier);
    // Sets a slot of the current (history false) or the history entity; a null entity stays null.
    void setSlot(Slot slot, bool inHistory, std::optional<OSAGOItemEntity> item);
    // Empties the history slots after `slot` in chain order.
    void clearHistoryAfter(Slot slot);

    bool m_isDraft;
};
