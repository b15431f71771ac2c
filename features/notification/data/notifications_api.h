#pragma once
// The two push endpoints of the personal-account server.

#include <QString>
#include <qcoro/qcorotask.h>

class DioContainer;
class HttpClient;

class NotificationsApi {
public:
    explicit NotificationsApi(DioContainer& dio);
    explicit NotificationsApi(HttpClient& client) : m_client(client) {}

    // Registers the push token of this device; sent without the user's token.
    QCoro::Task<> attachPushToken(QString token, QString deviceId);
    // Links ("create") or unlinks ("remove") this device and the logged-in user; carries the user's token.
    QCoro::Task<> relation(QString deviceId, QString action);

private:
    HttpClient& m_client;
};
