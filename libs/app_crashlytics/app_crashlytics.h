#pragma once
// Crash reporting. This app reports nothing: both operations complete at once.

#include <qcoro/qcorotask.h>

class AppCrashlytics {
public:
    virtual ~AppCrashlytics() = default;
    virtual QCoro::Task<> start() = 0;
    virtual QCoro::Task<> report() = 0;
};

class AppCrashlyticsImpl : public AppCrashlytics {
public:
    QCoro::Task<> start() override { co_return; }
    QCoro::Task<> report() override { co_return; }
};
