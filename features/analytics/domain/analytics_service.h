#pragma once
// Product analytics. Never fails toward the app: a service that could not start simply sends nothing.

#include <QString>
#include <qcoro/qcorotask.h>

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Activates the service; always completes normally.
    virtual QCoro::Task<> init() = 0;
    // Reports one named event without attributes; fire and forget.
    virtual void sendEvent(const QString& name) = 0;
};
