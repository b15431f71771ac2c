#pragma once

#include "foundation/data/network/http_client.h"
#include "features/auth/domain/register_user_entity.h"

class AuthApi {
public:
    explicit AuthApi(HttpClient& client) : m_client(client) {}
    QCoro::Task<HttpResponse> login(QString phoneOrEmail, QString password);
    QCoro::Task<HttpResponse> registerUser(RegisterUserEntity entity);
    QCoro::Task<HttpResponse> logOut();
    // Sent with the given token (the one a fresh login just returned), not the session's.
    QCoro::Task<HttpResponse> deletePersonalAccount(QString token);

private:
    HttpClient& m_client;
};
