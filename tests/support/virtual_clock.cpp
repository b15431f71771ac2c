/*
 * Drives a test clock by hand: sleep() records a deadline on a shared sleeper object and suspends
 * until that sleeper's woken signal, and advance() sends those signals in deadline order up to its
 * target time. Time moves only inside advance() or setNow(), never on its own.
 */
#include "tests/support/virtual_clock.h"

#include <QCoreApplication>
#include <qcoro/qcorosignal.h>

#include <algorithm>

struct VirtualClock::Sleeper : QObject {
    Q_OBJECT
public:
    QDateTime deadline;
    bool done = false;
signals:
    void woken();
};

VirtualClock::VirtualClock(QDateTime start) : m_now(std::move(start)) {}

QCoro::Task<> VirtualClock::sleep(std::chrono::milliseconds duration) {
    auto s = std::make_shared<Sleeper>();
    s->deadline = m_now.addMSecs(duration.count());
    m_sleepers.push_back(s);
    if (duration.count() <= 0) {
        // still yield once so the caller does not run synchronously through a loop
    }
    co_await qCoro(s.get(), &Sleeper::woken);
}

void VirtualClock::advance(std::chrono::milliseconds by) {
    const QDateTime target = m_now.addMSecs(by.count());
    // The earliest deadline is searched anew on each turn, so a sleeper that a woken coroutine
    // adds with a deadline at or before target is still woken in this same call.
    for (;;) {
        QCoreApplication::processEvents();
        auto it = std::min_element(m_sleepers.begin(), m_sleepers.end(),
                                   [](const auto& a, const auto& b) { return a->deadline < b->deadline; });
        if (it == m_sleepers.end() || (*it)->deadline > target) break;
        auto s = *it;
        m_sleepers.erase(it);
        // Keeps time from going backward when a deadline already lies behind m_now, as after
        // setNow() jumped ahead.
        if (s->deadline > m_now) m_now = s->deadline;
        emit s->woken();
        QCoreApplication::processEvents();
    }
    m_now = target;
    QCoreApplication::processEvents();
}

int VirtualClock::sleepers() const { return int(m_sleepers.size()); }

#include "virtual_clock.moc"
