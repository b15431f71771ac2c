#pragma once

#include "foundation/data/network/http_client.h"

class StoreApi {
public:
    explicit StoreApi(HttpClient& client) : m_client(client) {}
    // The products offered in the store, in the interface language; no user token.
    QCoro::Task<HttpResponse> getResponseStoreSections(QString lang);

private:
    HttpClient& m_client;
};
