#pragma once
// Holder of one server's shared client. Every API class of that server takes the client from
// here, so an interceptor installed once applies to all of them.

#include "foundation/data/network/http_client.h"
#include "libs/base/package_info.h"

#include <chrono>
#include <memory>

struct HttpTimeouts {
    std::chrono::milliseconds connect;
    std::chrono::milliseconds receive;
};

class ClientContainer {
public:
    ClientContainer(const ClientContainer&) = delete;
    ClientContainer& operator=(const ClientContainer&) = delete;

    HttpClient& client() { return *m_client; }

    void addInterceptor(std::shared_ptr<Interceptor> interceptor) { m_client->addInterceptor(std::move(interceptor)); }
    template <class T>
    void deleteInterceptor() { m_client->deleteInterceptor<T>(); }

protected:
    // The client with the given options and time-outs; the app-info headers are its first
    // interceptor.
    ClientContainer(HttpClientOptions options, HttpTimeouts timeouts, PackageInfo packageInfo);
    ~ClientContainer() = default;

private:
    std::unique_ptr<HttpClient> m_client;
};
