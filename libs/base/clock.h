#pragma once
// Time source for every rule that depends on "now" and every delay or poll, so tests can run
// them on virtual time.

#include <QDate>
#include <QDateTime>
#include <qcoro/qcorotask.h>

#include <chrono>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual QDate today() const { return now().date(); }
    virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;

    // The real clock, shared by everything that was not given another.
    static Clock& system();
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
};
