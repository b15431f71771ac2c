/*
 * Tests the Cubit state holder through a counter whose `set` publishes a whole state through
 * `emitState`. The tests check that only changes are published, that nothing is published after
 * `close()`, and that a coroutine sleeping on a `VirtualClock` does not publish once its holder is
 * closed or destroyed. `delayedSet` takes the `alive()` guard before it suspends and checks that
 * guard after it resumes. Time moves only when a test calls `advance`, so every resumption point
 * is fixed.
 */
#include "foundation/domain/cubit.h"
#include "tests/support/virtual_clock.h"

#include <boost/describe.hpp>

#include <QtTest>

namespace {
struct CounterState {
    int value = 0;
    bool operator==(const CounterState&) const = default;
};
BOOST_DESCRIBE_STRUCT(CounterState, (), (value))

class CounterCubit : public Cubit<CounterState> {
public:
    explicit CounterCubit(Clock& clock) : Cubit(CounterState{}), m_clock(clock) {}
    void set(int v) { emitState({v}); }
    // Waits, then publishes; must not touch a destroyed or closed holder.
    QCoro::Task<> delayedSet(int v) {
        // The guard is taken before the await because after resumption `this` may no longer exist;
        // the tests expect it to read false after `close()` or `delete`.
        auto alive = this->alive();
        co_await m_clock.sleep(std::chrono::seconds(3));
        if (!alive) co_return;
        set(v);
    }
private:
    Clock& m_clock;
};
} // namespace

class TestCubitBase : public QObject {
    Q_OBJECT
private slots:
    void publishesOnlyChanges() {
        VirtualClock clock;
        CounterCubit c(clock);
        QSignalSpy spy(&c, &CubitBase::stateChanged);
        c.set(0); // the first emission is published even when equal to the initial state
        c.set(0);
        c.set(1);
        c.set(1);
        // The first set(0) and the first set(1) are published, and the two repeats are not, which
        // gives 2.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(c.state().value, 1);
        // QML reads typed properties only: the state as a whole is not a property.
        QVERIFY(!c.property("state").isValid());
    }

    void closedHolderPublishesNothing() {
        VirtualClock clock;
        CounterCubit c(clock);
        c.close();
        c.set(5);
        QCOMPARE(c.state().value, 0);
    }

    void coroutineResumingAfterCloseIsDropped() {
        VirtualClock clock;
        CounterCubit c(clock);
        auto task = c.delayedSet(9);
        c.close();
        // Five seconds passes the three-second sleep, so the coroutine resumes after `close()` and
        // must stop at the guard.
        clock.advance(std::chrono::seconds(5));
        QCOMPARE(c.state().value, 0);
    }

    void coroutineResumingAfterDestructionDoesNotCrash() {
        VirtualClock clock;
        auto* c = new CounterCubit(clock);
        auto task = c->delayedSet(9);
        delete c;
        clock.advance(std::chrono::seconds(5));
        // After the advance, no sleep should still be waiting on the clock, even though its holder
        // was deleted.
        QCOMPARE(clock.sleepers(), 0);
    }

    void coroutineCompletesOnVirtualTime() {
        VirtualClock clock;
        CounterCubit c(clock);
        auto task = c.delayedSet(4);
        // Two of the three seconds: the sleep has not ended, so the value is still 0.
        clock.advance(std::chrono::seconds(2));
        QCOMPARE(c.state().value, 0);
        clock.advance(std::chrono::seconds(1));
        QCOMPARE(c.state().value, 4);
    }
};

QTEST_GUILESS_MAIN(TestCubitBase)
#include "tst_cubit.moc"
