/*
 * Declares the API for the version list. It holds only a reference to the HTTP client, so the
 * client must outlive it.
 */
#pragma once

#include "foundation/data/network/http_response.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class DioContainer;
class HttpClient;

class AppUpdateApi {
public:
    explicit AppUpdateApi(DioContainer& dio);
    // Uses a given client directly instead of taking one from the container.
    explicit AppUpdateApi(HttpClient& client) : m_client(client) {}

    // GET "/api/v1/versions" with the headers "appVersion" and "storeType"; no user token.
    QCoro::Task<HttpResponse> fetchUpdateList(QString appVersion, QString storeType,
                                              std::optional<std::chrono::milliseconds> deadline = std::nullopt);

private:
    HttpClient& m_client;
};
