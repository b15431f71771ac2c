#pragma once

#include "foundation/data/exceptions/error_model.h"
#include "foundation/domain/async_snapshot.h"
#include "features/onboarding/domain/onboarding_entity.h"

#include <optional>

using OnboardingSnapshot = AsyncSnapshot<QList<OnboardingEntity>, ErrorModel>;

// Not persisted: the pages are fetched each time the introduction is shown.
struct OnboardingState {
    std::optional<OnboardingSnapshot> onboaringList; // absent until the first load starts
    bool operator==(const OnboardingState&) const = default;
};
BOOST_DESCRIBE_STRUCT(OnboardingState, (), (onboaringList))
