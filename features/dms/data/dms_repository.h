#pragma once
// The medical cabinet's back-end, on the cabinet server's own client. The cabinet holders are
// app-wide already; the requests arrive with the cabinet screens.

#include "app/data/network/dms_dio_container.h"

#include <memory>

class DmsApi {
public:
    explicit DmsApi(DmsDioContainer& container) : m_client(container.client()) {}
    HttpClient& client() { return m_client; }

private:
    HttpClient& m_client;
};

class DMSRepository {
public:
    virtual ~DMSRepository() = default;
};

class DmsNetworkRepository : public DMSRepository {
public:
    explicit DmsNetworkRepository(std::shared_ptr<DmsApi> api) : m_api(std::move(api)) {}

protected:
    std::shared_ptr<DmsApi> m_api;
};
