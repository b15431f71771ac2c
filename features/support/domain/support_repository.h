#pragma once

#include "features/support/domain/appeal_entity.h"

#include <qcoro/qcorotask.h>

class SupportRepository {
public:
    virtual ~SupportRepository() = default;
    // Completes when the server has accepted the appeal; fails with the client's error.
    virtual QCoro::Task<> sendFeedback(AppealEntity appeal) = 0;
};
