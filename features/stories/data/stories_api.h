#pragma once

#include "foundation/data/network/http_client.h"

class StoriesApi {
public:
    explicit StoriesApi(HttpClient& client) : m_client(client) {}
    // The published stories in the interface language; no user token.
    QCoro::Task<HttpResponse> getResponseStories(QString lang);

private:
    HttpClient& m_client;
};
