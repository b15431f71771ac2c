/*
 * Builds the account HTTP calls and sends them through the shared client. Each call returns the
 * raw response for the repository to read.
 */
#include "features/auth/data/auth_api.h"

// Posts the login as JSON; the single key "phone_or_email" takes either identifier.
QCoro::Task<HttpResponse> AuthApi::login(QString phoneOrEmail, QString password) {
    json::object body;
    body["phone_or_email"] = toStd(phoneOrEmail);
    body["password"] = toStd(password);
    auto request = m_client.send(HttpRequest::post(QStringLiteral("/api/v1/login"), std::move(body)));
    co_return co_await request;
}

QCoro::Task<HttpResponse> AuthApi::registerUser(RegisterUserEntity e) {
    json::object body;
    body["firstname"] = toStd(e.firstname);
    body["lastname"] = toStd(e.lastname);
    body["patronymic"] = toStd(e.patronymic);
    body["policy_number"] = toStd(e.policyNumber);
    body["phone_number"] = toStd(e.phoneNumber);
    body["birthdate"] = toStd(e.birthdate);
    body["email"] = toStd(e.email);
    auto request = m_client.send(HttpRequest::post(QStringLiteral("/api/v1/register"), std::move(body)));
    co_return co_await request;
}

QCoro::Task<HttpResponse> AuthApi::logOut() {
    // Adds the session token through withAccessToken and is marked goesOnce, as the account
    // removal is.
    HttpRequest r = HttpRequest::get(QStringLiteral("/api/v1/logout"));
    r.withAccessToken().goesOnce();
    auto request = m_client.send(std::move(r));
    co_return co_await request;
}

QCoro::Task<HttpResponse> AuthApi::deletePersonalAccount(QString token) {
    HttpRequest r = HttpRequest::get(QStringLiteral("/api/v1/remove"));
    // Sets the Authorization header by hand instead of using withAccessToken, so the token passed
    // in is sent.
    r.withHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token).goesOnce();
    auto request = m_client.send(std::move(r));
    co_return co_await request;
}
