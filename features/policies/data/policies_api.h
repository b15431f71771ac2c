#pragma once
// The policy requests of the personal-account server, one method per request; answers come back
// as they arrived. Calls marked with the token carry the access-token option, the others none.

#include "foundation/data/network/http_client.h"

#include <QCoroTask>

class DioContainer;
struct PolicyEntity;

class PoliciesApi {
public:
    explicit PoliciesApi(DioContainer& dio);
    explicit PoliciesApi(HttpClient& client) : m_client(client) {}

    static constexpr const char* policiesPath = "/api/v1/policies";
    static constexpr const char* renewPath = "/api/v1/ais/renew";
    static constexpr const char* agrConfirmPath = "/api/v1/ais/agrConfirm";
    static constexpr const char* agrPaymentPath = "/api/v1/ais/getAgrPayment";
    static constexpr const char* changesPath = "/api/v1/feedback/renewOsago";
    static constexpr const char* reportPath = "/api/v1/feedback/insurance-case";

    QCoro::Task<HttpResponse> fetchPoliciesList(std::shared_ptr<CancelToken> cancel = nullptr); // token
    QCoro::Task<HttpResponse> prolongPolicyResponse(const PolicyEntity& policy, bool isRepeat); // token
    QCoro::Task<HttpResponse> fetchAgrConfirm(boost::json::value body);              // no token
    QCoro::Task<HttpResponse> fetchAgrPayment(boost::json::value body);              // token
    QCoro::Task<HttpResponse> makeChanges(boost::json::value body);                  // token
    QCoro::Task<HttpResponse> fetchResponseReport(boost::json::value body);          // no token
    // HEAD; a relative URL is resolved against the server's base URL. No token.
    QCoro::Task<HttpResponse> checkAvailableUrl(QString url);

private:
    QCoro::Task<HttpResponse> post(const char* path, boost::json::value body, bool withToken);

    HttpClient& m_client;
};
