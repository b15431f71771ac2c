#pragma once
// Every call the policy screens and the home screen make about the customer's policies.

#include "foundation/domain/user_entity.h"
#include "features/policies/domain/policies_prolong_entity.h"
#include "features/policies/domain/policies_request_models.h"
#include "features/policies/domain/policy_entity.h"

#include <QCoroTask>

#include <QList>

#include <memory>

class CancelToken;

class PoliciesRepository {
public:
    virtual ~PoliciesRepository() = default;
    // `cancel` (optional) aborts the request.
    virtual QCoro::Task<QList<PolicyEntity>> fetchPoliciesList(std::shared_ptr<CancelToken> cancel = nullptr) = 0;
    virtual QCoro::Task<PoliciesProlongEntity> prolongPolicy(bool isRepeat, PolicyEntity policy) = 0;
    virtual QCoro::Task<PoliciesPaymentEntity> fetchAgrConfirm(PolicyConfirmRequestModel model) = 0;
    virtual QCoro::Task<PoliciesPaymentEntity> getAgrPayment(PolicyAgrPaymentModel model) = 0;
    virtual QCoro::Task<bool> makeChanges(QString fixed, PolicyEntity policy, UserEntity user) = 0;
    virtual QCoro::Task<QString> sendReport(PolicyReportRequestModel model) = 0;
    // True when a HEAD on the URL succeeds; never fails.
    virtual QCoro::Task<bool> checkAvailableUrl(QString url) = 0;
};
