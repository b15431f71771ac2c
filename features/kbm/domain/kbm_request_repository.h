#pragma once
// The bonus-malus requests of the logged-in user on the personal-account server.

#include "features/kbm/domain/kbm_request_entity.h"

#include <QCoroTask>

class KBMRequestRepository {
public:
    virtual ~KBMRequestRepository() = default;
    virtual QCoro::Task<QList<PreviousKBMRequestEntity>> fetchPreviousKBMRequest() = 0;
    virtual QCoro::Task<> sendKBMRequest(KBMRequestEntity request) = 0;
    virtual QCoro::Task<KbmRequestDetailsEntity> fetchKbmRequestDetails(QString id) = 0;
};
