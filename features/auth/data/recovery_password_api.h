/*
 * Declares the password reset call; it holds a reference, so the client must outlive it.
 */
#pragma once

#include "foundation/data/network/http_client.h"
#include "libs/base/json_codec.h"

class RecoveryPasswordApi {
public:
    explicit RecoveryPasswordApi(HttpClient& client) : m_client(client) {}
    QCoro::Task<HttpResponse> recoveryPassword(QString login);

private:
    HttpClient& m_client;
};
