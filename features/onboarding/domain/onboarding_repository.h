#pragma once

#include "features/onboarding/domain/onboarding_entity.h"

#include <QList>
#include <qcoro/qcorotask.h>

class OnboardingRepository {
public:
    virtual ~OnboardingRepository() = default;
    // The introduction pages for a language ("ru" or "en"), in the server's order.
    virtual QCoro::Task<QList<OnboardingEntity>> getOnboarding(QString lang) = 0;
};
