#pragma once

#include "app/domain/kept_state_cubit.h"

// Holds the medical-cabinet session. Until its screens and requests are built it only keeps the stored state.
class DmsAuthGlobalCubit : public KeptStateCubit {
    Q_OBJECT
public:
    DmsAuthGlobalCubit(IAppSecureStorage& storage, TalkerService& talker)
        : KeptStateCubit(storage, talker, QStringLiteral("DmsAuthGlobalCubit")) {}
};
