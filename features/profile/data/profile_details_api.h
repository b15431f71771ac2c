#pragma once

#include "foundation/data/network/http_client.h"
#include "libs/base/json_codec.h"

class ProfileDetailsApi {
public:
    explicit ProfileDetailsApi(HttpClient& client) : m_client(client) {}
    // The back office's record of the logged-in user; carries the user's token.
    QCoro::Task<HttpResponse> getResponseProfileDetails(json::object body, QString lang);

private:
    HttpClient& m_client;
};
