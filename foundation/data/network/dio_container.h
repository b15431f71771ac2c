#pragma once
// Holder of the shared client of the personal-account server. Every API class takes the client
// from here, so interceptors installed on it (the user's token) apply to all of them.

#include "foundation/data/network/http_client.h"
#include "libs/base/package_info.h"

#include <memory>

class AppConfig;
class TalkerService;

struct HttpTimeouts {
    std::chrono::milliseconds connect;
    std::chrono::milliseconds receive;
};

class DioContainer {
public:
    static constexpr HttpTimeouts defaultTimeouts{std::chrono::seconds(15), std::chrono::seconds(30)};

    // Base URL from the flavour; installs AppInfoInterceptor and, when the debug-tools flag is
    // on at this moment, the HTTP logger of the log service.
    DioContainer(const AppConfig& config, TalkerService& talker, PackageInfo packageInfo,
                 HttpTimeouts timeouts = defaultTimeouts);
    DioContainer(const DioContainer&) = delete;
    DioContainer& operator=(const DioContainer&) = delete;

    HttpClient& client() { return *m_client; }

    void addInterceptor(std::shared_ptr<Interceptor> interceptor) { m_client->addInterceptor(std::move(interceptor)); }
    template <class T>
    void deleteInterceptor() { m_client->deleteInterceptor<T>(); }

private:
    std::unique_ptr<HttpClient> m_client;
};
