/*
 * Builds the JSON bodies for the two push endpoints and posts them through the HTTP client taken
 * from the container. Errors from sending reach the caller.
 */
#include "features/notification/data/notifications_api.h"

#include "foundation/data/network/dio_container.h"
#include "foundation/data/network/http_client.h"
#include "libs/base/json_codec.h"

NotificationsApi::NotificationsApi(DioContainer& dio) : m_client(dio.client()) {}

QCoro::Task<> NotificationsApi::attachPushToken(QString token, QString deviceId) {
    json::object body;
    body["push_token"] = toStd(token);
    body["device_id"] = toStd(deviceId);
    auto task = m_client.send(HttpRequest::post(QStringLiteral("/api/v1/push-token/set"), std::move(body)));
    co_await task;
}

QCoro::Task<> NotificationsApi::relation(QString deviceId, QString action) {
    json::object body;
    body["device_id"] = toStd(deviceId);
    body["action"] = toStd(action);
    HttpRequest request = HttpRequest::post(QStringLiteral("/api/v1/device-id/relation"), std::move(body));
    // Only this request asks for the access token, and the push-token request is posted without
    // it.
    request.withAccessToken();
    auto task = m_client.send(std::move(request));
    co_await task;
}
