// One back-end call of a holder: the answer, the failure mapped and logged once, a throw before the
// call returns its task, and the answer dropped when the holder is gone or a newer call started.

#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/domain/cubit.h"
#include "foundation/domain/holder_call.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/answer_later.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {
enum class Answer { value, failure, throwAtStart };
enum class Meanwhile { nothing, holderClosed, holderDestroyed, newerCall };

QCoro::Task<int> fetchNumber(bool fail) {
    co_await test_support::answerLater();
    if (fail) throw std::runtime_error("the back-end is down");
    co_return 7;
}

QCoro::Task<> sendNothing(bool fail) {
    co_await test_support::answerLater();
    if (fail) throw std::runtime_error("the back-end is down");
}

QCoro::Task<int> noRepository() { throw std::logic_error("no repository"); }

int failedCallLines(const TalkerService& log) {
    return int(log.messages().filter(QStringLiteral("Ошибка вызова Test.fetchNumber")).size());
}

ErrorModel expectedError() { return mapToErrorModel(std::make_exception_ptr(std::runtime_error("the back-end is down"))); }
} // namespace

class TestHolderCall : public QObject {
    Q_OBJECT
private:
    TalkerService m_log;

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
        m_log.setEchoToStderr(false);
        m_log.init();
    }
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
        auto holder = std::make_unique<CubitBase>();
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
        auto call = runCall(&holder, QStringLiteral("Test.fetchNumber"), &noRepository);
        const CallResult<int> r = waitForTask(std::move(call));
        QCOMPARE(r.dropped(), closedBefore);
        QVERIFY(r.failed());
        QVERIFY(!r.value);
        QCOMPARE(r.error.has_value(), !closedBefore);
        if (!closedBefore) QCOMPARE(*r.error, mapToErrorModel(std::make_exception_ptr(std::logic_error("no repository"))));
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

    // The log line is the one the failed-call log writes, with the call's name and kind.
    void logsUnderTheCallsName() {
        CubitBase holder;
        auto call = runCall(&holder, QStringLiteral("Test.fetchNumber"), fetchNumber(true));
        waitForTask(std::move(call));
        QCOMPARE(m_log.messages().filter(QStringLiteral("Ошибка вызова Test.fetchNumber [unknown]")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHolderCall)
#include "tst_holder_call.moc"
