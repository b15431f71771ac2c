/*
 * Builds the version-list request and passes it to the shared HTTP client.
 */
#include "features/app_update/data/app_update_api.h"

#include "foundation/data/network/dio_container.h"
#include "foundation/data/network/http_client.h"

AppUpdateApi::AppUpdateApi(DioContainer& dio) : m_client(dio.client()) {}

// The parameters are taken by value so they stay valid across the suspension.
QCoro::Task<HttpResponse> AppUpdateApi::fetchUpdateList(QString appVersion, QString storeType,
                                                        std::optional<std::chrono::milliseconds> deadline) {
    HttpRequest request = HttpRequest::get(QStringLiteral("/api/v1/versions"));
    // Both values are sent as headers, not as query parameters.
    request.withHeader(QStringLiteral("appVersion"), appVersion).withHeader(QStringLiteral("storeType"), storeType);
    // An empty deadline is passed on as it is.
    request.deadline = deadline;
    auto task = m_client.send(std::move(request));
    co_return co_await task;
}
