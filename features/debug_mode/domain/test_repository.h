#pragma once
// Asks the server for a test push message to a device's push token.

#include <qcoro/qcorotask.h>

#include <QString>

class TestRepository {
public:
    virtual ~TestRepository() = default;
    // Fails with the request's error: the debug screen shows whether the push was really requested.
    virtual QCoro::Task<> getTestPushNotification(QString pushToken) = 0;
};
