#pragma once
// A persisted holder whose feature does not read its state yet: at start-up it checks that the
// stored text is a JSON object and keeps it, writing nothing, so the user's data survives until
// the feature that owns the state arrives.

#include "foundation/domain/persisted_cubit.h"

class KeptStateCubit : public CUBIT_BASE(PersistedCubit<json::object>) {
    Q_OBJECT
public:
    KeptStateCubit(IAppSecureStorage& storage, TalkerService& talker, QString key)
        : PersistedCubit(json::object{}, storage, talker, std::move(key)) {}

    QCoro::Task<> recoverState() override;
    // The stored state as it was read (empty when nothing was stored).
    const json::object& keptState() const { return state(); }
};
