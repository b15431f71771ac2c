#pragma once

#include "foundation/data/network/http_client.h"

class OnboardingApi {
public:
    explicit OnboardingApi(HttpClient& client) : m_client(client) {}
    // The introduction pages in the interface language; no user token.
    QCoro::Task<HttpResponse> fetchOnboarding(QString lang);

private:
    HttpClient& m_client;
};
