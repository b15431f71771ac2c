#include "foundation/data/network/dms_dio_container.h"

#include "foundation/environment/app_config.h"

namespace {
HttpClientOptions cabinetOptions(const AppConfig& config) {
    HttpClientOptions options;
    options.baseUrl = config.dmsBaseUrl();
    // The cabinet token is a credential too: it never follows a redirect to another origin.
    if (!options.credentialHeaders.contains(QStringLiteral("X-Auth-Token"), Qt::CaseInsensitive))
        options.credentialHeaders << QStringLiteral("X-Auth-Token");
    return options;
}
} // namespace

// The detailed body logger of this client belongs to a log configuration that never lists body
// logging, so only the app-info headers are installed here.
DmsDioContainer::DmsDioContainer(const AppConfig& config, PackageInfo packageInfo, HttpTimeouts timeouts)
    : ClientContainer(cabinetOptions(config), timeouts, std::move(packageInfo)) {}
