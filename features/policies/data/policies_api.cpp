/*
 * Builds one HttpRequest per policy call and sends it through a shared HttpClient, returning a
 * coroutine task with the raw response. POST calls go through post, which decides whether the
 * access token is attached. The list fetch and the HEAD check build their requests directly.
 */
#include "features/policies/data/policies_api.h"

#include "foundation/data/network/dio_container.h"
#include "features/policies/domain/policy_entity.h"

// m_client is a reference, so the client must outlive this object.
PoliciesApi::PoliciesApi(DioContainer& dio) : m_client(dio.client()) {}

// The path constants are ASCII, so fromLatin1 reads them unchanged.
QCoro::Task<HttpResponse> PoliciesApi::post(const char* path, boost::json::value body, bool withToken) {
    HttpRequest request = HttpRequest::post(QString::fromLatin1(path), std::move(body));
    if (withToken) request.withAccessToken();
    return m_client.send(std::move(request));
}

QCoro::Task<HttpResponse> PoliciesApi::fetchPoliciesList(std::shared_ptr<CancelToken> cancel) {
    HttpRequest request = HttpRequest::get(QString::fromLatin1(policiesPath));
    request.withAccessToken();
    // A null token, the default, leaves the request without a way to cancel it.
    request.cancelToken = std::move(cancel);
    return m_client.send(std::move(request));
}

QCoro::Task<HttpResponse> PoliciesApi::prolongPolicyResponse(const PolicyEntity& policy, bool isRepeat) {
    boost::json::object body;
    body["policy_id"] = policy.id;
    body["product"] = policy.product.toStdString();
    // On a repeat the flag is set to 1. Otherwise the key is left out entirely rather than sent as
    // 0.
    if (isRepeat) body["agr_calc_only"] = 1;
    return post(renewPath, std::move(body), true);
}

QCoro::Task<HttpResponse> PoliciesApi::fetchAgrConfirm(boost::json::value body) {
    return post(agrConfirmPath, std::move(body), false);
}

QCoro::Task<HttpResponse> PoliciesApi::fetchAgrPayment(boost::json::value body) {
    return post(agrPaymentPath, std::move(body), true);
}

QCoro::Task<HttpResponse> PoliciesApi::makeChanges(boost::json::value body) {
    return post(changesPath, std::move(body), true);
}

QCoro::Task<HttpResponse> PoliciesApi::fetchResponseReport(boost::json::value body) {
    return post(reportPath, std::move(body), false);
}

QCoro::Task<HttpResponse> PoliciesApi::checkAvailableUrl(QString url) {
    // A default-constructed request with its method set by name. No token is attached.
    HttpRequest request;
    request.method = "HEAD";
    request.path = std::move(url);
    return m_client.send(std::move(request));
}
