#pragma once

#include "app/domain/kept_state_cubit.h"

// Holds the mortgage drafts. Until its screens and requests are built it only keeps the stored state.
class MortgageDraftCubit : public KeptStateCubit {
    Q_OBJECT
public:
    MortgageDraftCubit(IAppSecureStorage& storage, TalkerService& talker)
        : KeptStateCubit(storage, talker, QStringLiteral("MortgageDraftCubit")) {}
};
