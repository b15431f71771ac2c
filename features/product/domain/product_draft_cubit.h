#pragma once

#include "app/domain/kept_state_cubit.h"

// Holds the travel drafts. Until its screens and requests are built it only keeps the stored state.
class ProductDraftCubit : public KeptStateCubit {
    Q_OBJECT
public:
    ProductDraftCubit(IAppSecureStorage& storage, TalkerService& talker)
        : KeptStateCubit(storage, talker, QStringLiteral("ProductDraftCubit")) {}
};
