/*
 * Builds the DMS server's requests and sends them through the shared client, returning the raw
 * HttpResponse for callers to parse. The auth endpoints send plain JSON bodies. The profile
 * endpoints go through profilePost, which marks the request with the DmsAuthInterceptor's
 * access-token key as an extra.
 */
#include "features/dms/data/dms_api.h"

#include "foundation/data/network/dms_auth_interceptor.h"

namespace {
// A missing string is sent as JSON null, so the key is always present in the body.
json::value textOrNull(const std::optional<QString>& s) { return s ? json::value(toStd(*s)) : json::value(nullptr); }

json::object medObjBody(const QString& medObjIsn) {
    json::object body;
    body["MedObjIsn"] = toStd(medObjIsn);
    return body;
}
} // namespace

QCoro::Task<HttpResponse> DmsApi::checkServiceAvailability() {
    auto request = m_client.send(HttpRequest::get(QStringLiteral("/api/auth/is-available")));
    co_return co_await request;
}

QCoro::Task<HttpResponse> DmsApi::checkAgreement(QString policyNumber) {
    json::object body;
    body["AgrId"] = toStd(policyNumber);
    auto request = m_client.send(HttpRequest::post(QStringLiteral("/api/auth/check-agreement"), std::move(body)));
    co_return co_await request;
}

QCoro::Task<HttpResponse> DmsApi::setConfirmedConsent(DmsAuthDataEntity entity) {
    json::object body;
    body["AgrIsn"] = textOrNull(entity.agrIsn);
    body["AgrId"] = textOrNull(entity.agrId);
    body["MedObjIsn"] = textOrNull(entity.medObjIsn);
    // Consent is sent as the string "1", not as a number.
    body["ConsentPo"] = "1";
    auto request = m_client.send(HttpRequest::post(QStringLiteral("/api/auth/confirm-consent"), std::move(body)));
    co_return co_await request;
}

QCoro::Task<HttpResponse> DmsApi::auth(DmsAuthDataEntity entity) {
    json::object body;
    body["AgrId"] = textOrNull(entity.agrId);
    body["AgrIsn"] = textOrNull(entity.agrIsn);
    body["MedObjIsn"] = textOrNull(entity.medObjIsn);
    // AuthTp is always the number 0.
    body["AuthTp"] = 0;
    body["Pwd"] = textOrNull(entity.pwd);
    auto request = m_client.send(HttpRequest::post(QStringLiteral("/api/auth/get-auth"), std::move(body)));
    co_return co_await request;
}

QCoro::Task<HttpResponse> DmsApi::profilePost(QString path, json::object body) {
    HttpRequest r = HttpRequest::post(path, std::move(body));
    // The extra is set on the request itself, so each profile call opts in separately.
    r.withExtra(QString::fromLatin1(DmsAuthInterceptor::accessTokenKey), true);
    auto request = m_client.send(std::move(r));
    co_return co_await request;
}

QCoro::Task<HttpResponse> DmsApi::fetchAgreementData(QString medObjIsn) {
    // These wrappers return profilePost's task without awaiting it. Because profilePost takes the
    // path and body by value, its coroutine frame owns them after this function returns.
    return profilePost(QStringLiteral("/api/profile/get-agreement-data"), medObjBody(medObjIsn));
}

QCoro::Task<HttpResponse> DmsApi::fetchPolicyData(QString medObjIsn) {
    return profilePost(QStringLiteral("/api/profile/get-policy-data"), medObjBody(medObjIsn));
}

QCoro::Task<HttpResponse> DmsApi::getMedNote(QString medObjIsn) {
    return profilePost(QStringLiteral("/api/profile/get-med-note"), medObjBody(medObjIsn));
}

QCoro::Task<HttpResponse> DmsApi::fetchServiceData(QString medObjIsn) {
    return profilePost(QStringLiteral("/api/profile/get-services-list"), medObjBody(medObjIsn));
}

QCoro::Task<HttpResponse> DmsApi::fetchDmsLinkPayment(QString docIsn) {
    json::object body;
    // The payment call uses the key docIsn in lowercase, unlike the MedObjIsn bodies.
    body["docIsn"] = toStd(docIsn);
    return profilePost(QStringLiteral("/api/profile/get-payment-url-isn"), std::move(body));
}

QCoro::Task<HttpResponse> DmsApi::createDmsVzr(QString medObjIsn, QString latinName) {
    // The VZR body is the MedObjIsn body with NameLat added.
    json::object body = medObjBody(medObjIsn);
    body["NameLat"] = toStd(latinName);
    return profilePost(QStringLiteral("/api/profile/create-vzr"), std::move(body));
}

QCoro::Task<HttpResponse> DmsApi::checkAvailableUrl(QString url) {
    // A HEAD request with the given url as its path: only the response status and headers come
    // back, with no body.
    HttpRequest r;
    r.method = "HEAD";
    r.path = url;
    auto request = m_client.send(std::move(r));
    co_return co_await request;
}
