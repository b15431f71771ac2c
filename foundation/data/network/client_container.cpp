/*
 * Builds the shared client, copying the time-outs into its options, then puts the app-info
 * interceptor first in the chain.
 */
#include "foundation/data/network/client_container.h"

#include "foundation/data/network/app_info_interceptor.h"

ClientContainer::ClientContainer(HttpClientOptions options, HttpTimeouts timeouts, PackageInfo packageInfo) {
    // These values override any time-outs already set in the given options.
    options.connectTimeout = timeouts.connect;
    options.receiveTimeout = timeouts.receive;
    m_client = std::make_unique<HttpClient>(std::move(options));
    addInterceptor(std::make_shared<AppInfoInterceptor>(std::move(packageInfo)));
}
