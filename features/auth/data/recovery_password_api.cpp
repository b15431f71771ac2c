/*
 * Posts the password reset request, with the login under "phone_or_email", through the shared HTTP
 * client.
 */
#include "features/auth/data/recovery_password_api.h"

QCoro::Task<HttpResponse> RecoveryPasswordApi::recoveryPassword(QString login) {
    json::object body;
    body["phone_or_email"] = toStd(login);
    auto request = m_client.send(HttpRequest::post(QStringLiteral("/api/v1/password/reset"), std::move(body)));
    co_return co_await request;
}
