// When the app asks for a rating: the counter's steps (the 3rd, 9th, 27th counted start; texts
// that are no number), one count per app start, nothing once rated, the uncounted check after a
// payment, the 200 ms delay on the clock, storage failures swallowed, the counter kept across
// a restart, and the app-wide checks following the storage of services made anew.

#include "foundation/data/storage/storage_keys.h"
#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/di/service_locator.h"
#include "features/rate_app/domain/rate_app_checks.h"
#include "features/rate_app/presentation/rate_app.h"
#include "tests/support/in_memory_secure_storage.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Storage keys are plain `const char*` constants, so each one is widened to a `QString` here
// before it is used with the storage.
QString key(const char* k) { return QString::fromLatin1(k); }
std::optional<QString> text(const char* t) { return t ? std::optional<QString>(QString::fromUtf8(t)) : std::nullopt; }
} // namespace

// Drives `RateAppChecks` over an in-memory storage and a virtual clock, so the prompt's delay only
// elapses when a test advances the clock.
class TestRateAppCounter : public QObject {
    Q_OBJECT
    std::unique_ptr<InMemorySecureStorage> m_storage;
    std::unique_ptr<VirtualClock> m_clock;
    // The number of times the prompt callback handed to `RateAppChecks` has run; `init` sets it
    // back to 0 for every test function and data row.
    int m_shown = 0;

    // Each call builds new checks over the same storage and clock, which is how a test mimics a
    // restarted app that keeps its stored counter.
    std::unique_ptr<RateAppChecks> makeChecks() {
        return std::make_unique<RateAppChecks>(*m_storage, *m_clock, [this] { ++m_shown; });
    }
    // One app start: start-up marks it uncounted, then the home screen runs the counted check.
    void start(RateAppChecks& checks) {
        // The counted check only counts while this flag is "true" and sets it back to "false" (see
        // `freshInstallAsksAtThe3rd9thAnd27thStart`), so the flag is set again before each
        // simulated start.
        m_storage->set(key(StorageKeys::startApp), QStringLiteral("true"));
        waitForTask(checks.reviewPositiveAction());
        // The prompt comes 200 ms after the check, so the clock is moved past it and pending
        // events are delivered before the caller compares `m_shown`.
        m_clock->advance(200ms);
        QCoreApplication::processEvents();
    }

private slots:
    // Every test gets an empty store and a clock at zero, so no counter, border or flag leaks from
    // the test before.
    void init() {
        m_storage = std::make_unique<InMemorySecureStorage>();
        m_clock = std::make_unique<VirtualClock>();
        m_shown = 0;
    }

    // Rows feed the pure step function. For example, count "3" with no border shows the prompt,
    // writes 4 and sets border 9. Count "9" at border 9 shows and moves the border to 27.
    void step_data() {
        QTest::addColumn<QString>("count"); // "<none>": never stored
        QTest::addColumn<QString>("border");
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("show");
        QTest::addColumn<int>("nextBorder"); // -1: not written
        // An absent count is read as 1, so the first start writes 2 and shows nothing.
        QTest::newRow("first start") << "<none>" << "<none>" << 2 << false << -1;
        QTest::newRow("second") << "2" << "<none>" << 3 << false << -1;
        QTest::newRow("third shows, border 9") << "3" << "<none>" << 4 << true << 9;
        QTest::newRow("below the border") << "8" << "9" << 9 << false << -1;
        QTest::newRow("at the border 9, next 27") << "9" << "9" << 10 << true << 27;
        QTest::newRow("at 27, next 81") << "27" << "27" << 28 << true << 81;
        // A count that is no number is read as 1, like an absent one.
        QTest::newRow("count no number counts as 1") << "abc" << "<none>" << 2 << false << -1;
        // A border that is no number reads as 0, so count 4 is at or past it. The prompt shows and
        // the next border written is 9, not 0 × 3.
        QTest::newRow("border no number counts as 0") << "4" << "x" << 5 << true << 9;
        QTest::newRow("empty count counts as 1") << "" << "<none>" << 2 << false << -1;
    }
    // `step` is static and touches no storage; a border it does not write is compared as -1.
    void step() {
        QFETCH(QString, count);
        QFETCH(QString, border);
        QFETCH(int, next);
        QFETCH(bool, show);
        QFETCH(int, nextBorder);
        const auto stored = [](const QString& v) { return v == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(v); };
        const RateAppChecks::Step s = RateAppChecks::step(stored(count), stored(border));
        QCOMPARE(s.nextCount, next);
        QCOMPARE(s.show, show);
        QCOMPARE(s.nextBorder.value_or(-1), nextBorder);
    }

    // Thirty starts from an empty store show the prompt exactly at starts 3, 9 and 27. They leave
    // border 81 and the start flag consumed.
    void freshInstallAsksAtThe3rd9thAnd27thStart() {
        auto checks = makeChecks();
        QList<int> shownAt;
        for (int n = 1; n <= 30; ++n) {
            const int before = m_shown;
            start(*checks);
            // A start counts as showing if `m_shown` rose during it.
            if (m_shown > before) shownAt << n;
        }
        QCOMPARE(shownAt, (QList<int>{3, 9, 27}));
        QCOMPARE(m_storage->values().at(key(StorageKeys::positiveBorder)), QStringLiteral("81"));
        QCOMPARE(m_storage->values().at(key(StorageKeys::startApp)), QStringLiteral("false"));
    }

    // At 199 ms nothing has shown and at 200 ms the prompt arrives. `QTRY_COMPARE` lets the event
    // loop deliver it.
    void theSheetWaits200ms() {
        m_storage->set(key(StorageKeys::positiveCount), QStringLiteral("3"));
        m_storage->set(key(StorageKeys::startApp), QStringLiteral("true"));
        auto checks = makeChecks();
        waitForTask(checks->reviewPositiveAction());
        m_clock->advance(199ms);
        QCOMPARE(m_shown, 0);
        m_clock->advance(1ms);
        QTRY_COMPARE(m_shown, 1);
    }

    // `start` already consumed the start flag, so the two extra checks in the same run leave the
    // count at "2".
    void aSecondCheckInTheSameRunDoesNotCount() {
        auto checks = makeChecks();
        start(*checks);
        waitForTask(checks->reviewPositiveAction());
        waitForTask(checks->reviewPositiveAction());
        QCOMPARE(m_storage->values().at(key(StorageKeys::positiveCount)), QStringLiteral("2"));
    }

    // With `successRate` "true", neither the counted check nor the uncounted one shows, even at
    // count 3, and the count is not written.
    void nothingOnceRated() {
        m_storage->set(key(StorageKeys::successRate), QStringLiteral("true"));
        m_storage->set(key(StorageKeys::positiveCount), QStringLiteral("3"));
        auto checks = makeChecks();
        start(*checks);
        waitForTask(checks->reviewPositiveActionWithoutCounter());
        m_clock->advance(1s);
        QCOMPARE(m_shown, 0);
        QCOMPARE(m_storage->values().at(key(StorageKeys::positiveCount)), QStringLiteral("3")); // untouched
    }

    // The uncounted check shows even with nothing stored, and it writes no count.
    void afterAPaymentEvenAtTheFirstStart() {
        auto checks = makeChecks();
        waitForTask(checks->reviewPositiveActionWithoutCounter());
        m_clock->advance(200ms);
        QTRY_COMPARE(m_shown, 1);
        QVERIFY(!m_storage->contains(key(StorageKeys::positiveCount)));
    }

    void storageFailuresAreSwallowed() {
        auto checks = makeChecks();
        m_storage->set(key(StorageKeys::startApp), QStringLiteral("true"));
        // Reads fail first: both checks must finish without the error escaping `waitForTask`.
        m_storage->setFailReads(true);
        waitForTask(checks->reviewPositiveAction());
        waitForTask(checks->reviewPositiveActionWithoutCounter());
        m_storage->setFailReads(false);
        // Then writes fail, so the counted check cannot write the flag back to "false".
        m_storage->setFailWrites(true);
        waitForTask(checks->reviewPositiveAction());
        m_clock->advance(1s);
        QCOMPARE(m_shown, 0);
        // A failure before the last step leaves the start uncounted.
        QCOMPARE(m_storage->values().at(key(StorageKeys::startApp)), QStringLiteral("true"));
    }

    // The delayed sheet needs nothing of the checks that started it.
    void theSheetComesAfterTheChecksAreGone() {
        // Count 3 with the start flag set means this check will show after the delay.
        m_storage->set(key(StorageKeys::positiveCount), QStringLiteral("3"));
        m_storage->set(key(StorageKeys::startApp), QStringLiteral("true"));
        auto checks = makeChecks();
        waitForTask(checks->reviewPositiveAction());
        // The checks are destroyed before the 200 ms pass, yet the prompt still arrives.
        checks.reset();
        m_clock->advance(200ms);
        QTRY_COMPARE(m_shown, 1);
    }

    // A retried start-up makes the app's services anew: the next check counts in the new storage,
    // and the old one is not touched again.
    void appWideChecksFollowTheServicesMadeAnew() {
        // An absent count reads as an empty string, so an untouched storage compares unequal to
        // "2".
        const auto counted = [](const std::shared_ptr<InMemorySecureStorage>& s) {
            return s->value(key(StorageKeys::positiveCount)).value_or(QString());
        };
        std::shared_ptr<InMemorySecureStorage> first;
        for (int round = 1; round <= 2; ++round) {
            // Each round clears the locator so a new storage is registered. The getter below
            // resolves it on every call rather than holding the first one.
            locator().reset();
            auto storage = std::make_shared<InMemorySecureStorage>();
            storage->set(key(StorageKeys::startApp), QStringLiteral("true"));
            locator().registerSingleton<IAppSecureStorage>(storage);
            // Only the storage getter is given; the other two services stay empty.
            RateApp::setServices({[] { return locator().get<IAppSecureStorage>(); }, {}, {}});
            RateApp::reviewPositiveAction();
            // The app-wide check runs asynchronously, so the count is polled until this round's
            // storage holds "2".
            QTRY_COMPARE(counted(storage), QStringLiteral("2"));
            if (round == 1) first = storage;
        }
        // The first storage still holds "2": the second round's check counted only in the new
        // storage.
        QCOMPARE(counted(first), QStringLiteral("2"));
        // The services and the locator are static, so they are cleared to keep them from reaching
        // later tests.
        RateApp::setServices({});
        locator().reset();
    }

    // The app-wide check shows what the presentation handed in; without it, it only counts.
    void appWideCheckShowsTheHandedInPrompt_data() {
        QTest::addColumn<bool>("prompt");
        QTest::newRow("prompt handed in") << true;
        QTest::newRow("none: counted only") << false;
    }
    void appWideCheckShowsTheHandedInPrompt() {
        QFETCH(bool, prompt);
        auto storage = std::make_shared<InMemorySecureStorage>();
        storage->set(key(StorageKeys::positiveCount), QStringLiteral("3"));
        storage->set(key(StorageKeys::startApp), QStringLiteral("true"));
        // The getter captures this row's storage, so the check counts in it without the locator.
        RateApp::setServices({[storage]() -> std::shared_ptr<IAppSecureStorage> { return storage; }, {}, {}});
        if (prompt) RateApp::setPrompt([this] { ++m_shown; });
        RateApp::reviewPositiveAction();
        // In both rows the count goes from 3 to 4, so the start was counted whether or not a
        // prompt was handed in.
        QTRY_COMPARE(storage->value(key(StorageKeys::positiveCount)).value_or(QString()), QStringLiteral("4"));
        if (prompt) QTRY_COMPARE(m_shown, 1);
        else QTest::qWait(400);
        // Without a prompt, the 400 ms wait outlasts the 200 ms delay, so 0 here means nothing was
        // shown.
        QCOMPARE(m_shown, prompt ? 1 : 0);
        // The prompt and services are app-wide statics and are cleared for the next row.
        RateApp::setPrompt({});
        RateApp::setServices({});
    }

    // Two starts with one checks object leave count 3. A new object over the same store then shows
    // on the third start and writes 4.
    void counterSurvivesARestart() {
        {
            auto checks = makeChecks();
            start(*checks);
            start(*checks);
        }
        // A new run: new objects over the same store.
        auto restarted = makeChecks();
        start(*restarted);
        QCOMPARE(m_shown, 1);
        QCOMPARE(m_storage->values().at(key(StorageKeys::positiveCount)), QStringLiteral("4"));
    }
};

QTEST_MAIN(TestRateAppCounter)
#include "tst_rate_app_counter.moc"
