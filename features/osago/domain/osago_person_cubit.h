#pragma once
// What the insured person's and the owner's holders share: a state of one optional person, set
// by initState and changed by setValues, which keeps every field not given and always the subject
// id the back office gave (the forms never set it).

#include "foundation/domain/cubit.h"
#include "features/osago/domain/osago_patch.h"

#include <optional>

template <class State, class Entity, std::optional<Entity> State::*person>
class OSAGOPersonCubit : public Cubit<State> {
public:
    explicit OSAGOPersonCubit(QObject* parent = nullptr) : Cubit<State>(State{}, parent) {}

    // The given person, or one with every field absent.
    void initState(std::optional<Entity> entity = std::nullopt) {
        State next = this->state();
        next.*person = entity.value_or(Entity{});
        this->emitState(std::move(next));
    }
    // Every field present in `values` replaces the person's; absent ones keep theirs (an empty
    // text clears). Without a person nothing changes.
    void setValues(const Entity& values) {
        const std::optional<Entity>& current = this->state().*person;
        if (!current) return;
        Entity merged = osagoApplyPresent(*current, values);
        merged.subjectID = current->subjectID;
        State next = this->state();
        next.*person = std::move(merged);
        this->emitState(std::move(next));
    }
    // The person being edited (one with every field absent before initState).
    Entity entity() const { return (this->state().*person).value_or(Entity{}); }
};
