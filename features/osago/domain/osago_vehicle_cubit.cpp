/*
 * Keeps the vehicle chain's current picks and the history of earlier picks in one state, and emits
 * a new state after each change. Slots are member pointers into OSAGOVehicleEntity, so setSlot,
 * current and history serve every slot of either entity. A pick operation writes the current pick
 * and reads the history slot. When the two differ it calls clearHistoryAfter, which walks kChain
 * and empties the history of every later step, and then it records the pick in history, so one
 * pick emits several states in a row.
 */
#include "features/osago/domain/osago_vehicle_cubit.h"

#include <array>

namespace {
using Slot = OSAGOVehicleCubit::Slot;

// The slots the chain fills, in its order (the special-equipment slot has no step).
constexpr std::array<Slot, 6> kChain{&OSAGOVehicleEntity::vehicleCategory,  &OSAGOVehicleEntity::carModel,
                                     &OSAGOVehicleEntity::automobileModel,  &OSAGOVehicleEntity::yearOfIssue,
                                     &OSAGOVehicleEntity::vehicleProperties,
                                     &OSAGOVehicleEntity::thePurposeOfUsingTheVehicle};

// Both entities are engaged though empty, because setSlot drops any write into a null entity.
OSAGOVehicleState emptyState(bool isDraft) {
    OSAGOVehicleState s;
    s.isDraft = isDraft;
    s.osagoEntity = OSAGOVehicleEntity{};
    s.osagoHistoryEntity = OSAGOVehicleEntity{};
    return s;
}

// Leaves isDraft unset; only initState puts the holder's flag into the state.
OSAGOVehicleState initialState() {
    OSAGOVehicleState s;
    s.osagoEntity = OSAGOVehicleEntity{};
    s.osagoHistoryEntity = OSAGOVehicleEntity{};
    return s;
}

// "a contains b", letter case counting.
bool contains(const QString& a, const QString& b) { return a.contains(b, Qt::CaseSensitive); }
} // namespace

OSAGOVehicleCubit::OSAGOVehicleCubit(bool isDraft, QObject* parent)
    : Cubit(initialState(), parent), m_isDraft(isDraft) {}

// Identifiers are stored as double and callers convert qint64 values. Integers up to 2^53 convert
// exactly, so a code such as OSAGOVehicleCategory::car still compares equal after the conversion.
OSAGOItemEntity OSAGOVehicleCubit::_setEntity(const QString& name, double identifier) {
    return OSAGOItemEntity{name, identifier};
}

// A draft's picks and history are kept as they are, but its isDraft is always replaced by the flag
// given to the constructor.
void OSAGOVehicleCubit::initState(const std::optional<OSAGOVehicleState>& draftState) {
    if (!draftState) {
        emitState(emptyState(m_isDraft));
        return;
    }
    OSAGOVehicleState next = *draftState;
    next.isDraft = m_isDraft;
    emitState(std::move(next));
}

void OSAGOVehicleCubit::resetState() {
    OSAGOVehicleState next = state();
    next.osagoEntity = OSAGOVehicleEntity{};
    emitState(std::move(next));
}

// Copies the state, writes one slot and emits once. If the chosen entity is null the item is
// dropped, yet the unchanged state is still emitted.
void OSAGOVehicleCubit::setSlot(Slot slot, bool inHistory, std::optional<OSAGOItemEntity> item) {
    OSAGOVehicleState next = state();
    auto& entity = inHistory ? next.osagoHistoryEntity : next.osagoEntity;
    if (entity) (*entity).*slot = std::move(item);
    emitState(std::move(next));
}

std::optional<OSAGOItemEntity> OSAGOVehicleCubit::current(Slot slot) const {
    return state().osagoEntity ? (*state().osagoEntity).*slot : std::nullopt;
}

std::optional<OSAGOItemEntity> OSAGOVehicleCubit::history(Slot slot) const {
    return state().osagoHistoryEntity ? (*state().osagoHistoryEntity).*slot : std::nullopt;
}

void OSAGOVehicleCubit::setVehicleCategory(const QString& name, qint64 identifier) {
    setSlot(&OSAGOVehicleEntity::vehicleCategory, false, _setEntity(name, double(identifier)));
}
void OSAGOVehicleCubit::setCarModel(const QString& name, qint64 identifier) {
    setSlot(&OSAGOVehicleEntity::carModel, false, _setEntity(name, double(identifier)));
}
void OSAGOVehicleCubit::setAutomobileModel(const QString& name, qint64 identifier) {
    setSlot(&OSAGOVehicleEntity::automobileModel, false, _setEntity(name, double(identifier)));
}
void OSAGOVehicleCubit::setYearOfIssue(const QString& name, qint64 identifier) {
    setSlot(&OSAGOVehicleEntity::yearOfIssue, false, _setEntity(name, double(identifier)));
}
void OSAGOVehicleCubit::setVehicleProperties(const QString& name, double identifier) {
    setSlot(&OSAGOVehicleEntity::vehicleProperties, false, _setEntity(name, identifier));
}

void OSAGOVehicleCubit::setVehicleCategoryHistory(const QString& name, qint64 identifier) {
    setSlot(&OSAGOVehicleEntity::vehicleCategory, true, _setEntity(name, double(identifier)));
}
void OSAGOVehicleCubit::setCarModelHistory(const QString& name, qint64 identifier) {
    setSlot(&OSAGOVehicleEntity::carModel, true, _setEntity(name, double(identifier)));
}
void OSAGOVehicleCubit::setAutomobileModelHistory(const QString& name, qint64 identifier) {
    setSlot(&OSAGOVehicleEntity::automobileModel, true, _setEntity(name, double(identifier)));
}
void OSAGOVehicleCubit::setYearOfIssueHistory(const QString& name, qint64 identifier) {
    setSlot(&OSAGOVehicleEntity::yearOfIssue, true, _setEntity(name, double(identifier)));
}
void OSAGOVehicleCubit::setVehiclePropertiesHistory(const QString& name, double identifier) {
    setSlot(&OSAGOVehicleEntity::vehicleProperties, true, _setEntity(name, identifier));
}

// Writes the purpose into both entities without a history comparison; it is last in kChain, so no
// later history slot could need clearing.
void OSAGOVehicleCubit::setThePurposeOfUsingTheVehicle(const QString& name, qint64 identifier) {
    const OSAGOItemEntity item = _setEntity(name, double(identifier));
    OSAGOVehicleState next = state();
    if (next.osagoEntity) next.osagoEntity->thePurposeOfUsingTheVehicle = item;
    if (next.osagoHistoryEntity) next.osagoHistoryEntity->thePurposeOfUsingTheVehicle = item;
    emitState(std::move(next));
}

// The history slot then holds an item rather than none, so history() still returns it and the pick
// rules check its name and identifier before comparing.
void OSAGOVehicleCubit::clearCarModelHistory() { setSlot(&OSAGOVehicleEntity::carModel, true, OSAGOItemEntity{}); }
void OSAGOVehicleCubit::clearAutomobileModelHistory() {
    setSlot(&OSAGOVehicleEntity::automobileModel, true, OSAGOItemEntity{});
}
void OSAGOVehicleCubit::clearYearOfIssueHistory() { setSlot(&OSAGOVehicleEntity::yearOfIssue, true, OSAGOItemEntity{}); }
void OSAGOVehicleCubit::clearVehiclePropertiesHistory() {
    setSlot(&OSAGOVehicleEntity::vehicleProperties, true, OSAGOItemEntity{});
}
void OSAGOVehicleCubit::clearTheHistoryThePurposeOfUsingTheVehicle() {
    setSlot(&OSAGOVehicleEntity::thePurposeOfUsingTheVehicle, true, OSAGOItemEntity{});
}

// Example: with slot carModel the flag is set only after carModel is visited, so the model, year,
// properties and purpose history are cleared, emitting one state each, while category and make
// stay. A slot not in kChain clears nothing.
void OSAGOVehicleCubit::clearHistoryAfter(Slot slot) {
    bool after = false;
    for (Slot s : kChain) {
        if (after) {
            if (s == &OSAGOVehicleEntity::carModel) clearCarModelHistory();
            else if (s == &OSAGOVehicleEntity::automobileModel) clearAutomobileModelHistory();
            else if (s == &OSAGOVehicleEntity::yearOfIssue) clearYearOfIssueHistory();
            else if (s == &OSAGOVehicleEntity::vehicleProperties) clearVehiclePropertiesHistory();
            else if (s == &OSAGOVehicleEntity::thePurposeOfUsingTheVehicle) clearTheHistoryThePurposeOfUsingTheVehicle();
        }
        after = after || s == slot;
    }
}

// Example: if history holds category OSAGOVehicleCategory::car and truck is picked, the
// identifiers differ and the make-through-purpose history is cleared. A first pass, or a history
// item without an identifier, clears nothing.
void OSAGOVehicleCubit::pickVehicleCategory(const QString& name, qint64 identifier) {
    resetState();
    setVehicleCategory(name, identifier);
    const auto old = history(&OSAGOVehicleEntity::vehicleCategory);
    if (old && old->identifier && *old->identifier != double(identifier))
        clearHistoryAfter(&OSAGOVehicleEntity::vehicleCategory);
    setVehicleCategoryHistory(name, identifier);
}

// Example, with letter case counting: a history make "ABC Motors" and a new pick "ABC" keep the
// later history, while a new pick "abc" or "XYZ" clears it. A history item without a name never
// clears.
void OSAGOVehicleCubit::pickCarModel(const QString& name, qint64 identifier) {
    setCarModel(name, identifier);
    const auto old = history(&OSAGOVehicleEntity::carModel);
    // The earlier make's name must contain the new one.
    if (old && old->name && !contains(*old->name, name)) clearHistoryAfter(&OSAGOVehicleEntity::carModel);
    setCarModelHistory(name, identifier);
}

// Example: a history model "X5" and a new pick "X5 M" keep the later history, while "X3" clears
// it.
void OSAGOVehicleCubit::pickAutomobileModel(const QString& name, qint64 identifier) {
    setAutomobileModel(name, identifier);
    const auto old = history(&OSAGOVehicleEntity::automobileModel);
    // Here the other way round: the new model's name must contain the earlier one.
    if (old && old->name && !contains(name, *old->name)) clearHistoryAfter(&OSAGOVehicleEntity::automobileModel);
    setAutomobileModelHistory(name, identifier);
}

// Compares optional identifiers: a history item with a name but no identifier counts as different
// and clears, while one without a name never clears, whatever its year. Example: 2015 then 2018
// clears the properties and purpose history.
void OSAGOVehicleCubit::pickYearOfIssue(const QString& name, qint64 identifier) {
    setYearOfIssue(name, identifier);
    const auto old = history(&OSAGOVehicleEntity::yearOfIssue);
    if (old && old->name && old->identifier != std::optional<double>(double(identifier)))
        clearHistoryAfter(&OSAGOVehicleEntity::yearOfIssue);
    setYearOfIssueHistory(name, identifier);
}

// Same rule as the year, on double values: 150.0 then 150.5 clears the purpose history.
void OSAGOVehicleCubit::pickVehicleProperties(const QString& name, double identifier) {
    setVehicleProperties(name, identifier);
    const auto old = history(&OSAGOVehicleEntity::vehicleProperties);
    if (old && old->name && old->identifier != std::optional<double>(identifier))
        clearHistoryAfter(&OSAGOVehicleEntity::vehicleProperties);
    setVehiclePropertiesHistory(name, identifier);
}

#include "moc_osago_vehicle_cubit.cpp"
