/*
 * Declares the network-backed PoliciesRepository, which sends every request through a shared
 * PoliciesApi. The answer readers and the changes-body builder are public and static. They can
 * therefore be run on a given response, policy or user without an instance or a network.
 */
#pragma once

#include "features/policies/data/policies_api.h"
#include "features/policies/domain/policies_repository.h"

#include <memory>

class PoliciesNetworkRepository : public PoliciesRepository {
public:
    // The API is shared ownership; each coroutine takes its own copy before awaiting.
    explicit PoliciesNetworkRepository(std::shared_ptr<PoliciesApi> api) : m_api(std::move(api)) {}

    QCoro::Task<QList<PolicyEntity>> fetchPoliciesList(std::shared_ptr<CancelToken> cancel = nullptr) override;
    QCoro::Task<PoliciesProlongEntity> prolongPolicy(bool isRepeat, PolicyEntity policy) override;
    QCoro::Task<PoliciesPaymentEntity> fetchAgrConfirm(PolicyConfirmRequestModel model) override;
    QCoro::Task<PoliciesPaymentEntity> getAgrPayment(PolicyAgrPaymentModel model) override;
    QCoro::Task<bool> makeChanges(QString fixed, PolicyEntity policy, UserEntity user) override;
    QCoro::Task<QString> sendReport(PolicyReportRequestModel model) override;
    QCoro::Task<bool> checkAvailableUrl(QString url) override;

    // The readers of the answers, apart from the transport.
    static QList<PolicyEntity> readPolicies(const HttpResponse& response);
    static PoliciesPaymentEntity readAgrConfirm(const HttpResponse& response);
    static PoliciesPaymentEntity readAgrPayment(const HttpResponse& response);
    static QString readReport(const HttpResponse& response);
    // The changes body, keys in the server's order.
    static json::object changesBody(const QString& fixed, const PolicyEntity& policy, const UserEntity& user);

private:
    std::shared_ptr<PoliciesApi> m_api;
};
