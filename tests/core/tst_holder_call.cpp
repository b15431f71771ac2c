// One back-end call of a holder: the answer, the failure mapped and logged once, a throw before the
// call returns its task, and the answer dropped when the holder is gone or a newer call started.

#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/domain/cubit.h"
#include "foundation/domain/holder_call.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/answer_later.h"
#include "tests/support/source_scan.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {
// `value` returns 7 after a later answer, `failure` throws after that answer, and `throwAtStart`
// selects a function that throws before any task exists.
enum class Answer { value, failure, throwAtStart };
// These are the events that `happen` applies between starting a call and awaiting its result.
enum class Meanwhile { nothing, holderClosed, holderDestroyed, newerCall };

// It awaits `answerLater` before it throws or returns, so the event from `happen` can land while
// the call is still pending.
QCoro::Task<int> fetchNumber(bool fail) {
    co_await test_support::answerLater();
    if (fail) throw std::runtime_error("the back-end is down");
    co_return 7;
}

QCoro::Task<> sendNothing(bool fail) {
    co_await test_support::answerLater();
    if (fail) throw std::runtime_error("the back-end is down");
}

// The body has no `co_await` or `co_return`, so this is a plain function that throws when called
// and never builds a task.
QCoro::Task<int> noRepository() { throw std::logic_error("no repository"); }

// Counts the log messages that carry the failed-call text for this call's name; each row of the
// table expects 0 or 1.
int failedCallLines(const TalkerService& log) {
    return int(log.messages().filter(QStringLiteral("Ошибка вызова Test.fetchNumber")).size());
}

// Places that log a failed call themselves, and why the helper does not serve them.
struct LogsItself {
    const char* where;
    const char* why;
};
// Each entry is a source path that may call `logFailedCall` directly, with its reason. The scan
// also fails when a listed file no longer calls it, so an entry must be removed when its place
// moves to `runCall`.
const std::vector<LogsItself> kLogsItself = {
    {"foundation/data/exceptions/failed_call_log.cpp", "the log itself"},
    {"foundation/data/exceptions/failed_call_log.h", "the log itself"},
    {"foundation/domain/holder_call.cpp", "the helper"},
    {"features/app_update/domain/app_update_service.cpp",
     "the store address goes back to the start-up code even when the service is gone: nothing to drop"},
    {"features/auth/data/auth_network_repository.cpp", "a log-out sent without waiting: its failure comes to detach's handler"},
    {"features/dms/data/dms_network_repository.cpp",
     "the repository answers a failure itself (no memo, not available); no holder takes the error"},
    {"features/main/domain/main_screen_cubit.cpp", "the policies call races a time limit; its failure comes out of the race"},
    {"features/notification/data/notification_network_repository.cpp",
     "calls started without waiting whose repository may be gone: a failure is only logged"},
    {"features/osago/domain/osago_draft_cubit.cpp",
     "the payment poll gives up after its limit: a failure that no awaited call threw"},
    {"features/policies/data/policies_network_repository.cpp", "the repository answers a failure with 'not available'"},
    {"foundation/presentation/kit/web_view_payment.cpp", "a launch started without waiting: detach's handler logs it"},
    {"features/stories/presentation/stories_strip_controller.cpp", "a route pushed without waiting: detach's handler logs it"},
};

// The lines of a source that call logFailedCall.
QList<int> logFailedCallLines(const QString& source) {
    // `codeOnly` keeps names inside comments and string literals from counting, as the "comment
    // and text" row checks.
    const QString s = source_scan::codeOnly(source);
    QList<int> lines;
    // `\b` in front and `\s*\(` after the name reject `myLogFailedCall` and `logFailedCallKind`.
    static const QRegularExpression call(QStringLiteral(R"(\blogFailedCall\s*\()"));
    for (auto it = call.globalMatch(s); it.hasNext();) lines << source_scan::lineOf(s, it.next().capturedStart());
    return lines;
}

// It is built from the same exception type and message that `fetchNumber` throws, so it can be
// compared with the error a failed call returns.
ErrorModel expectedError() { return mapToErrorModel(std::make_exception_ptr(std::runtime_error("the back-end is down"))); }
} // namespace

class TestHolderCall : public QObject {
    Q_OBJECT
private:
    TalkerService m_log;

    // `holder.reset()` destroys the holder while the call is suspended. `newerCall` only raises
    // the counter whose address was passed to `runCall`, and the table expects that call to be
    // dropped.
    static void happen(Meanwhile event, std::unique_ptr<CubitBase>& holder, unsigned& generation) {
        switch (event) {
        case Meanwhile::nothing: break;
        case Meanwhile::holderClosed: holder->close(); break;
        case Meanwhile::holderDestroyed: holder.reset(); break;
        case Meanwhile::newerCall: ++generation; break;
        }
    }

private slots:
    void initTestCase() {
        // Echo is turned off so that the expected failures do not print, and `init()` runs once
        // before any test.
        m_log.setEchoToStderr(false);
        m_log.init();
    }
    // Clearing before each row lets `failedCallLines` count only that row's messages.
    void init() { m_log.clear(); }

    void answers_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<bool>("hasError");
        QTest::addColumn<int>("logged");
        QTest::newRow("success") << Answer::value << Meanwhile::nothing << false << true << false << 0;
        QTest::newRow("failure mapped and logged once") << Answer::failure << Meanwhile::nothing << false << false << true << 1;
        QTest::newRow("holder closed, success dropped") << Answer::value << Meanwhile::holderClosed << true << false << false << 0;
        // A dropped failure is still logged once, so logging does not depend on whether the holder
        // can take the answer.
        QTest::newRow("holder closed, failure dropped, logged once")
            << Answer::failure << Meanwhile::holderClosed << true << false << false << 1;
        QTest::newRow("holder destroyed, success dropped") << Answer::value << Meanwhile::holderDestroyed << true << false << false << 0;
        QTest::newRow("holder destroyed, failure dropped, logged once")
            << Answer::failure << Meanwhile::holderDestroyed << true << false << false << 1;
        QTest::newRow("newer call, success dropped") << Answer::value << Meanwhile::newerCall << true << false << false << 0;
        QTest::newRow("newer call, failure dropped, logged once")
            << Answer::failure << Meanwhile::newerCall << true << false << false << 1;
    }
    void answers() {
        QFETCH(Answer, answer);
        QFETCH(Meanwhile, meanwhile);
        QFETCH(bool, dropped);
        QFETCH(bool, hasValue);
        QFETCH(bool, hasError);
        QFETCH(int, logged);
        // The holder is on the heap so that `happen` can destroy it in the middle of the call.
        auto holder = std::make_unique<CubitBase>();
        // `newerCall` raises this from 3 to 4 after the call has started.
        unsigned generation = 3;
        auto call = runCall(holder.get(), QStringLiteral("Test.fetchNumber"), fetchNumber(answer == Answer::failure),
                            &generation);
        happen(meanwhile, holder, generation);
        const CallResult<int> r = waitForTask(std::move(call));
        QCOMPARE(r.dropped(), dropped);
        QCOMPARE(r.value.has_value(), hasValue);
        if (hasValue) QCOMPARE(*r.value, 7);
        QCOMPARE(r.error.has_value(), hasError);
        if (hasError) QCOMPARE(*r.error, expectedError());
        // `failed()` follows the answer even when it is dropped, while `error` is set only when
        // the result is delivered.
        QCOMPARE(r.failed(), answer == Answer::failure);
        QCOMPARE(failedCallLines(m_log), logged);
    }

    void throwBeforeTheCall_data() {
        QTest::addColumn<bool>("closedBefore");
        QTest::newRow("open holder") << false;
        QTest::newRow("closed holder") << true;
    }
    // A call that throws before it returns its task is the call's failure, logged once.
    void throwBeforeTheCall() {
        QFETCH(bool, closedBefore);
        CubitBase holder;
        if (closedBefore) holder.close();
        // The function itself is passed, not a task, so its throw comes inside `runCall`. With a
        // closed holder, the rows expect the result to be dropped and carry no error, yet the
        // failure is still logged once.
        auto call = runCall(&holder, QStringLiteral("Test.fetchNumber"), &noRepository);
        const CallResult<int> r = waitForTask(std::move(call));
        QCOMPARE(r.dropped(), closedBefore);
        QVERIFY(r.failed());
        QVERIFY(!r.value);
        QCOMPARE(r.error.has_value(), !closedBefore);
        if (!closedBefore) QCOMPARE(*r.error, mapToErrorModel(std::make_exception_ptr(std::logic_error("no repository"))));
        // Both rows log exactly one line, whether or not the holder was closed.
        QCOMPARE(failedCallLines(m_log), 1);
    }

    void voidCalls_data() {
        QTest::addColumn<bool>("fail");
        QTest::newRow("sent") << false;
        QTest::newRow("failed") << true;
    }
    void voidCalls() {
        QFETCH(bool, fail);
        QObject holder; // any object can hold a call, not only state holders
        auto call = runCall(&holder, QStringLiteral("Test.fetchNumber"), sendNothing(fail));
        const CallResult<void> r = waitForTask(std::move(call));
        QVERIFY(!r.dropped());
        QCOMPARE(r.error.has_value(), fail);
        QCOMPARE(failedCallLines(m_log), fail ? 1 : 0);
    }

    // The reader of sources: calls only, not names in comments or texts.
    void readsLogCalls_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("calls");
        QTest::newRow("call") << "void f() {\n logFailedCall(name, e);\n}" << 1;
        QTest::newRow("comment and text") << "// logFailedCall(x)\nauto s = \"logFailedCall(\";" << 0;
        QTest::newRow("other name") << "myLogFailedCall(x); logFailedCallKind(y);" << 0;
    }
    void readsLogCalls() {
        QFETCH(QString, source);
        QFETCH(int, calls);
        QCOMPARE(logFailedCallLines(source).size(), calls);
    }

    // A failed call is logged by the helper; the places that log one themselves are listed.
    void failedCallsAreLoggedByTheHelper() {
        QStringList reports;
        std::set<QString> stillNeeded;
        // Each C++ source under the app folders is scanned. Files without a call are skipped, so
        // only callers are sorted into allowed or reported.
        for (const auto& source : source_scan::cppSources(QStringLiteral(MARLEVO_SOURCE_DIR), source_scan::appFolders())) {
            const QList<int> lines = logFailedCallLines(source.text);
            if (lines.isEmpty()) continue;
            const bool allowed = std::any_of(kLogsItself.cbegin(), kLogsItself.cend(), [&](const LogsItself& a) {
                return source.path == QLatin1String(a.where);
            });
            // Allowed files are recorded so that the check below can find entries that no longer
            // call `logFailedCall`.
            if (allowed) stillNeeded.insert(source.path);
            else
                for (int line : lines) reports << source.path + QLatin1Char(':') + QString::number(line);
        }
        QVERIFY2(reports.isEmpty(), qPrintable(QStringLiteral("failed calls logged by hand (use runCall of "
                                                              "foundation/domain/holder_call.h):\n")
                                               + reports.join(QLatin1Char('\n'))));
        // An entry whose file no longer calls `logFailedCall` fails here with its path as the
        // message.
        for (const LogsItself& a : kLogsItself) QVERIFY2(stillNeeded.count(QLatin1String(a.where)), a.where);
    }

    // The log line is the one the failed-call log writes, with the call's name and kind.
    void logsUnderTheCallsName() {
        CubitBase holder;
        auto call = runCall(&holder, QStringLiteral("Test.fetchNumber"), fetchNumber(true));
        waitForTask(std::move(call));
        // The test expects the plain `std::runtime_error` to be logged under the call's name with
        // the bracketed kind `unknown`.
        QCOMPARE(m_log.messages().filter(QStringLiteral("Ошибка вызова Test.fetchNumber [unknown]")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHolderCall)
#include "tst_holder_call.moc"
