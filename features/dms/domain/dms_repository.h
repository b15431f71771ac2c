#pragma once
// The medical cabinet's back-end as its holders see it. Failures are exceptions: AppException for
// an answer the server refused, InvalidResponseException for an answer without a body, the HTTP
// client's error for a transport failure or a refused status.

#include "features/dms/domain/dms_auth_data_entity.h"
#include "features/dms/domain/dms_info_entity.h"
#include "features/dms/domain/dms_service_data_entity.h"
#include "features/dms/domain/policy_dms_entity.h"

#include <QList>
#include <QUrl>
#include <qcoro/qcorotask.h>

class DMSRepository {
public:
    virtual ~DMSRepository() = default;

    virtual QCoro::Task<bool> isAvailable() = 0;
    virtual QCoro::Task<DmsAuthDataEntity> checkAgreement(QString policyNumber) = 0;
    virtual QCoro::Task<bool> setConfirmedConsent(DmsAuthDataEntity entity) = 0;
    // The cabinet token as the server sent it ("null" when it sent none).
    virtual QCoro::Task<QString> auth(DmsAuthDataEntity entity) = 0;
    virtual QCoro::Task<PolicyDmsEntity> fetchPolicy(QString medObjIsn) = 0;
    virtual QCoro::Task<QList<DmsServiceDataEntity>> fetchServiceData(QString medObjIsn) = 0;
    virtual QCoro::Task<QUrl> fetchDmsLinkPayment(QString docIsn) = 0;
    // True when created, false when the server refused.
    virtual QCoro::Task<bool> createDmsVzr(QString medObjIsn, QString latinName) = 0;
    // True when a HEAD request on the link succeeds; never throws.
    virtual QCoro::Task<bool> checkAvailableUrl(QString url) = 0;
    virtual QCoro::Task<QList<DmsInfoEntity>> fetchDmsInfo() = 0;
};
