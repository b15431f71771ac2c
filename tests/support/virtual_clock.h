#pragma once
// Virtual time for tests: sleep() parks the coroutine until advance() moves past its deadline.

#include "libs/base/clock.h"

#include <QObject>

#include <memory>
#include <vector>

class VirtualClock : public QObject, public Clock {
    Q_OBJECT
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
    QDateTime now() const override { return m_now; }
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;

    // Moves time forward, waking every sleeper whose deadline is reached, in deadline order,
    // and letting the woken coroutines run before the next one is woken.
    void advance(std::chrono::milliseconds by);
    void setNow(const QDateTime& t) { m_now = t; }
    int sleepers() const;

private:
    struct Sleeper;
    std::vector<std::shared_ptr<Sleeper>> m_sleepers;
    QDateTime m_now;
};
