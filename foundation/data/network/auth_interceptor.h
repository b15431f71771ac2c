#pragma once
// Adds "Authorization: Bearer <token>" to requests whose extra options hold "accessToken"
// (only the key's presence counts); other requests pass untouched.

#include "foundation/data/network/interceptor.h"

#include <QString>

class AuthInterceptor : public Interceptor {
public:
    explicit AuthInterceptor(QString token) : m_token(std::move(token)) {}
    void onRequest(HttpRequest& request) override;
    const QString& token() const { return m_token; }

    static constexpr const char* accessTokenKey = "accessToken";

private:
    QString m_token;
};
