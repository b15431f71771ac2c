#pragma once

#include "foundation/data/network/dio_container.h"

class OfficeApi {
public:
    explicit OfficeApi(DioContainer& container) : m_client(container.client()) {}
    explicit OfficeApi(HttpClient& client) : m_client(client) {}
    // The insurer's offices; public, so sent without the user's token.
    QCoro::Task<HttpResponse> getResponseOfficeList();

private:
    HttpClient& m_client;
};
