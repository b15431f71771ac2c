#pragma once
// Holder of the client of the medical-cabinet server: its own base URL and a shorter receive
// time-out, the same app-info headers. The cabinet's token interceptor is installed by its login.

#include "foundation/data/network/dio_container.h"

class DmsDioContainer {
public:
    static constexpr HttpTimeouts defaultTimeouts{std::chrono::seconds(15), std::chrono::seconds(7)};

    DmsDioContainer(const AppConfig& config, PackageInfo packageInfo, HttpTimeouts timeouts = defaultTimeouts);
    DmsDioContainer(const DmsDioContainer&) = delete;
    DmsDioContainer& operator=(const DmsDioContainer&) = delete;

    HttpClient& client() { return *m_client; }

    void addInterceptor(std::shared_ptr<Interceptor> interceptor) { m_client->addInterceptor(std::move(interceptor)); }
    template <class T>
    void deleteInterceptor() { m_client->deleteInterceptor<T>(); }

private:
    std::unique_ptr<HttpClient> m_client;
};
