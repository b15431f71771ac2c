#pragma once
// Adds "X-Auth-Token: <token>" to cabinet requests whose extra options hold "dmsAccessToken"
// (only the key's presence counts); other requests, the login calls among them, pass untouched.

#include "foundation/data/network/interceptor.h"

#include <QString>

#include <optional>

class DmsAuthInterceptor : public Interceptor {
public:
    explicit DmsAuthInterceptor(std::optional<QString> token) : m_token(std::move(token)) {}
    void onRequest(HttpRequest& request) override;
    const std::optional<QString>& token() const { return m_token; }

    static constexpr const char* accessTokenKey = "dmsAccessToken";
    static constexpr const char* header = "X-Auth-Token";

private:
    std::optional<QString> m_token;
};
