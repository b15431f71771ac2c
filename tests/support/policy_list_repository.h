#pragma once
// The policies calls a test does not script: the derived fake answers fetchPoliciesList and what
// else it needs; prolongation and payment are not used, the rest answer no.

#include "features/policies/domain/policies_repository.h"
#include "tests/support/answer_later.h"

#include <stdexcept>

class PolicyListRepository : public PoliciesRepository {
public:
    QCoro::Task<PoliciesProlongEntity> prolongPolicy(bool, PolicyEntity) override {
        co_await test_support::answerLater();
        throw std::logic_error("unused");
    }
    QCoro::Task<PoliciesPaymentEntity> fetchAgrConfirm(PolicyConfirmRequestModel) override {
        co_await test_support::answerLater();
        throw std::logic_error("unused");
    }
    QCoro::Task<PoliciesPaymentEntity> getAgrPayment(PolicyAgrPaymentModel) override {
        co_await test_support::answerLater();
        throw std::logic_error("unused");
    }
    QCoro::Task<bool> makeChanges(QString, PolicyEntity, UserEntity) override {
        co_await test_support::answerLater();
        co_return false;
    }
    QCoro::Task<QString> sendReport(PolicyReportRequestModel) override {
        co_await test_support::answerLater();
        co_return QString();
    }
    QCoro::Task<bool> checkAvailableUrl(QString) override {
        co_await test_support::answerLater();
        co_return false;
    }
};
