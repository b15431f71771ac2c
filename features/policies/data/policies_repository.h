#pragma once
// The customer's policies on the personal-account server. The home tab's holder is app-wide
// already; the requests arrive with the policy lists.

#include "app/data/network/dio_container.h"

#include <memory>

class PoliciesApi {
public:
    explicit PoliciesApi(DioContainer& container) : m_client(container.client()) {}
    HttpClient& client() { return m_client; }

private:
    HttpClient& m_client;
};

class PoliciesRepository {
public:
    virtual ~PoliciesRepository() = default;
};

class PoliciesNetworkRepository : public PoliciesRepository {
public:
    explicit PoliciesNetworkRepository(std::shared_ptr<PoliciesApi> api) : m_api(std::move(api)) {}

protected:
    std::shared_ptr<PoliciesApi> m_api;
};
