#pragma once

#include "app/domain/kept_state_cubit.h"

// Holds the user session. Until its screens and requests are built it only keeps the stored state.
class AuthGlobalCubit : public KeptStateCubit {
    Q_OBJECT
public:
    AuthGlobalCubit(IAppSecureStorage& storage, TalkerService& talker)
        : KeptStateCubit(storage, talker, QStringLiteral("AuthGlobalCubit")) {}
};
