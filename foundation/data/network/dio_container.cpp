/*
 * Configures the account server's client: its base URL comes from the app config, and a
 * log-service logger is added only when debug tools are on.
 */
#include "foundation/data/network/dio_container.h"

#include "foundation/data/network/talker_http_logger.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/debug_tools.h"
#include "libs/talker_service/talker_service.h"

namespace {
HttpClientOptions accountOptions(const AppConfig& config) {
    // Only the base URL is set; every other field keeps its HttpClientOptions default.
    HttpClientOptions options;
    options.baseUrl = config.baseUrl();
    return options;
}
} // namespace

DioContainer::DioContainer(const AppConfig& config, TalkerService& talker, PackageInfo packageInfo,
                           HttpTimeouts timeouts)
    : ClientContainer(accountOptions(config), timeouts, std::move(packageInfo)) {
    // The flag is read once here, so turning debug tools on later adds no logger. The logger is
    // appended after AppInfoInterceptor, so it sees the app-info headers.
    if (debug_tools::enabled()) addInterceptor(std::make_shared<TalkerHttpLogger>(talker));
}
