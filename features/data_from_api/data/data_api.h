#pragma once

#include "foundation/data/network/http_client.h"

class DataApi {
public:
    explicit DataApi(HttpClient& client) : m_client(client) {}
    // The insurer's documents in the interface language; no user token.
    QCoro::Task<HttpResponse> getResponseDocument(QString lang);

private:
    HttpClient& m_client;
};
