#include "foundation/data/network/dio_container.h"

#include "foundation/data/network/app_info_interceptor.h"
#include "foundation/data/network/talker_http_logger.h"
#include "foundation/environment/app_config.h"
#include "foundation/environment/debug_tools.h"
#include "libs/talker_service/talker_service.h"

DioContainer::DioContainer(const AppConfig& config, TalkerService& talker, PackageInfo packageInfo,
                           HttpTimeouts timeouts) {
    HttpClientOptions options;
    options.baseUrl = config.baseUrl();
    options.connectTimeout = timeouts.connect;
    options.receiveTimeout = timeouts.receive;
    m_client = std::make_unique<HttpClient>(std::move(options));
    addInterceptor(std::make_shared<AppInfoInterceptor>(std::move(packageInfo)));
    if (debug_tools::enabled()) addInterceptor(std::make_shared<TalkerHttpLogger>(talker));
}
