#pragma once
// Push registration of this device. Both calls never fail: a missing device id sends nothing and
// errors are dropped.

#include <QString>
#include <qcoro/qcorotask.h>

class NotificationRepository {
public:
    virtual ~NotificationRepository() = default;
    virtual QCoro::Task<> attachPushToken(QString token) = 0;
    // action: "create" after a login, "remove" at log-out.
    virtual QCoro::Task<> relation(QString action) = 0;
};
