#include "foundation/data/network/dms_dio_container.h"

#include "foundation/data/network/app_info_interceptor.h"
#include "foundation/environment/app_config.h"

DmsDioContainer::DmsDioContainer(const AppConfig& config, PackageInfo packageInfo, HttpTimeouts timeouts) {
    HttpClientOptions options;
    options.baseUrl = config.dmsBaseUrl();
    options.connectTimeout = timeouts.connect;
    options.receiveTimeout = timeouts.receive;
    // The cabinet token is a credential too: it never follows a redirect to another origin.
    if (!options.credentialHeaders.contains(QStringLiteral("X-Auth-Token"), Qt::CaseInsensitive))
        options.credentialHeaders << QStringLiteral("X-Auth-Token");
    m_client = std::make_unique<HttpClient>(std::move(options));
    // The detailed body logger of this client belongs to a log configuration that never lists
    // body logging, so only the app-info headers are installed here.
    addInterceptor(std::make_shared<AppInfoInterceptor>(std::move(packageInfo)));
}
