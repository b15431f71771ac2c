// The policy holders on virtual time: the prolongation repeat (5 s gaps, the 3-minute limit with
// its retry, closing mid-wait, failures), the payment's code "30" repeats (same body, the e-mail
// code option kept, the same limit), the next payment's double tap, the change request and report
// forms; and the card, notice, document and date rules.

#include "foundation/data/exceptions/app_exception.h"
#include "foundation/localization/localization.h"
#include "features/policies/domain/policy_cubit.h"
#include "features/policies/domain/policy_payment_cubits.h"
#include "features/policies/domain/policy_request_cubits.h"
#include "features/policies/domain/policy_rules.h"
#include "tests/policies/scripted_policies_repository.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/wait_for_task.h"

#include <QtTest>

#include <deque>

using namespace std::chrono_literals;

namespace {
// Builds a prolongation answer for contract C-1. isRepeat true stands for "still calculating" (the
// 'r' answers in repeat), and false for a final answer.
PoliciesProlongEntity standard(bool isRepeat, const QString& premium = QStringLiteral("5000")) {
    PoliciesProlongStandard s;
    s.contractId = QStringLiteral("C-1");
    s.premiumSum = premium;
    s.isRepeat = isRepeat;
    return PoliciesProlongEntity{s};
}

PolicyEntity policy() {
    PolicyEntity p;
    p.id = 4711;
    p.product = QStringLiteral("AgrSberNs");
    p.productType = ProductType::agrSberNs;
    return p;
}

// Starting state for the repeat tests: a done snapshot holding still-calculating data for policy
// 4711, with no holder error. noRepeatWithoutCalculation shows repeatProlong does nothing from
// other states.
PolicyState calculating() {
    return PolicyState{PolicyProlongSnapshot::withData(ConnectionState::done, standard(true)), 4711, std::nullopt};
}

// The fields go in order: URL, QR text (always empty here), the e-mail code flag, then the error
// code. An empty code means a finished answer, and "30" asks for another round.
PoliciesPaymentEntity payment(const QString& code, bool emailValidate = false, std::optional<QString> url = QStringLiteral("https://pay.test/1")) {
    return PoliciesPaymentEntity{std::move(url), std::nullopt, emailValidate, code};
}

// Every confirm call must send exactly this model. code30 compares each recorded body against a
// fresh copy, so the values must stay fixed.
PolicyConfirmRequestModel confirmModel() {
    return PolicyConfirmRequestModel{QStringLiteral("AgrSberNs"), QStringLiteral("C-1"), QStringLiteral("a@b.ru"),
                                     QStringLiteral("cTypePaySBPElplat"), QStringLiteral("1234")};
}

// The repository sleeps on the same virtual clock the holders use. Its delay and the 5 s gaps
// therefore both move only when a test calls advance.
struct Fixture {
    VirtualClock clock;
    std::shared_ptr<ScriptedPoliciesRepository> repo = std::make_shared<ScriptedPoliciesRepository>(clock);
};
} // namespace

// Each slot builds its own Fixture, so scripted answers, recorded calls and pending sleepers never
// leak between tests.
class TestPolicyHolders : public QObject {
    Q_OBJECT

private slots:
    // translate() resolves against these Russian tables. A missing key would compare an empty
    // string with an empty string, which is why repeatLimitAndRetry also checks that the message
    // is not empty.
    void initTestCase() {
        Localization::instance().loadTables();
        Localization::instance().setLocale(QStringLiteral("ru"));
    }

    // ---- first request -------------------------------------------------------------------------

    void fetchProlong() {
        Fixture f;
        // The answers are used in order: the first fetch gets a final answer, the second a
        // failure.
        f.repo->prolongAnswers = {standard(false), std::nullopt};
        PolicyCubit cubit(f.repo, f.clock);
        QList<PolicyState> states;
        // Records every emitted state, so the test can count transitions and not just the last
        // one.
        QObject::connect(&cubit, &CubitBase::stateChanged, [&] { states << cubit.state(); });
        waitForTask(cubit.fetchProlong(policy()));
        // prolongCalls keeps the repeat flag of each request. A first request sends false.
        QCOMPARE(f.repo->prolongCalls, QList<bool>{false});
        // Exactly two emissions: waiting, with the policy id already set, then data.
        QCOMPARE(states.size(), 2);
        QVERIFY(states[0].policyProlong.isWaiting());
        QCOMPARE(states[0].currentPolicyID, std::optional<qint64>(4711));
        QCOMPARE(states[1].policyProlong.data, std::optional(standard(false)));
        // A failure: done with the error in the snapshot, the holder's error untouched.
        waitForTask(cubit.fetchProlong(policy()));
        QCOMPARE(cubit.state().policyProlong.connectionState, ConnectionState::done);
        QCOMPARE(cubit.state().policyProlong.error->message, QStringLiteral("Сервер недоступен"));
        QCOMPARE(cubit.state().error, std::nullopt);
    }

    // ---- repeats -------------------------------------------------------------------------------

    // Answers of the repeats in turn ("r": still calculating, "f": final, "x": failure) and what
    // the holder then shows.
    void repeat_data() {
        // A char string encodes the scripted answers. "calls" is how many requests happen before
        // the loop ends.
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("calls");
        QTest::addColumn<bool>("finalData");
        QTest::addColumn<bool>("hasError");
        QTest::newRow("final at once") << "f" << 1 << true << false;
        QTest::newRow("two more rounds") << "rrf" << 3 << true << false;
        QTest::newRow("failure ends it, earlier data kept") << "rx" << 2 << false << true;
    }
    void repeat() {
        QFETCH(QString, answers);
        QFETCH(int, calls);
        QFETCH(bool, finalData);
        QFETCH(bool, hasError);
        Fixture f;
        for (QChar c : answers)
            f.repo->prolongAnswers.push_back(c == 'x' ? std::nullopt : std::optional(standard(c == 'r')));
        PolicyCubit cubit(f.repo, f.clock, calculating());
        auto loop = cubit.repeatProlong(policy());
        // A repeat never asks at once. The first request comes only after the first 5 s gap.
        QVERIFY(f.repo->prolongCalls.isEmpty());
        // Each round checks the gap boundary. At 4999 ms after the previous call nothing is sent,
        // and the next millisecond sends it. For "rrf" the calls land at 5 s, 10 s and 15 s.
        for (int i = 1; i <= calls; ++i) {
            f.clock.advance(4999ms);
            QCOMPARE(f.repo->prolongCalls.size(), i - 1);
            f.clock.advance(1ms);
            QCOMPARE(f.repo->prolongCalls.size(), i);
        }
        QVERIFY(loop.isReady());
        // No sleeper may stay on the clock after the loop finishes.
        QCOMPARE(f.clock.sleepers(), 0);
        QVERIFY(!f.repo->prolongCalls.contains(false)); // every repeat carries the flag
        // For "rx" the failure leaves the earlier still-calculating data in place, so isRepeat
        // stays true.
        QCOMPARE(cubit.state().policyProlong.data->isRepeat(), !finalData);
        QCOMPARE(cubit.state().error.has_value(), hasError);
        // A failed repeat is no time-out: the screen offers no retry for it.
        if (hasError) QVERIFY(!PolicyCubit::isRepeatTimeout(*cubit.state().error));
    }

    void noRepeatWithoutCalculation() {
        Fixture f;
        PolicyCubit idle(f.repo, f.clock);
        // With no data at all, repeatProlong returns an already finished task.
        QVERIFY(idle.repeatProlong(policy()).isReady());
        PolicyCubit done(f.repo, f.clock, PolicyState{PolicyProlongSnapshot::withData(ConnectionState::done, standard(false)), 4711, std::nullopt});
        // Final data also finishes at once. Neither cubit registers a sleeper.
        QVERIFY(done.repeatProlong(policy()).isReady());
        QCOMPARE(f.clock.sleepers(), 0);
    }

    void repeatLimitAndRetry() {
        Fixture f;
        // Every call answers "still calculating", so only the time limit can end this loop.
        f.repo->lastProlong = standard(true);
        PolicyCubit cubit(f.repo, f.clock, calculating());
        auto loop = cubit.repeatProlong(policy());
        // 175 s gives 35 requests, one per 5 s, and no error yet.
        f.clock.advance(175s);
        QCOMPARE(f.repo->prolongCalls.size(), 35);
        QCOMPARE(cubit.state().error, std::nullopt);
        // At 180 s the 36th request is sent and answered still calculating. The limit is then
        // reached and the loop ends with the timeout error.
        f.clock.advance(5s);
        QVERIFY(loop.isReady());
        QCOMPARE(f.repo->prolongCalls.size(), 36);
        QCOMPARE(cubit.state().error->message, translate(QStringLiteral("policy_prolong_timeout")));
        QVERIFY(!cubit.state().error->message.isEmpty());
        // This is the one error kind the screen offers a retry for. repeat checks that a plain
        // failure is not one.
        QVERIFY(PolicyCubit::isRepeatTimeout(*cubit.state().error));
        // A full minute later the count is still 36, so no timer survived the timeout.
        f.clock.advance(60s);
        QCOMPARE(f.repo->prolongCalls.size(), 36);
        // The retry clears the error and asks again.
        f.repo->lastProlong = standard(false);
        // retryProlong clears the error right away, before its first wait. It then waits 5 s, like
        // a repeat, before asking.
        auto retry = cubit.retryProlong(policy());
        QCOMPARE(cubit.state().error, std::nullopt);
        f.clock.advance(5s);
        QVERIFY(retry.isReady());
        QCOMPARE(f.repo->prolongCalls.size(), 37);
        // The retried request gets the final answer, and the loop stops after one call.
        QCOMPARE(cubit.state().policyProlong.data, std::optional(standard(false)));
    }

    void closedMidWait_data() {
        QTest::addColumn<bool>("duringRequest");
        QTest::newRow("while waiting") << false;
        QTest::newRow("while the request runs") << true;
    }
    // In "while waiting" the holder closes at 3 s, before the first request at 5 s, so no request
    // is sent. In "while the request runs" the request starts at 5 s, takes 2 s, and the holder
    // closes at 6 s. Its answer at 7 s must not change the state.
    void closedMidWait() {
        QFETCH(bool, duringRequest);
        Fixture f;
        f.repo->lastProlong = standard(false);
        if (duringRequest) f.repo->delay = 2s;
        PolicyCubit cubit(f.repo, f.clock, calculating());
        const PolicyState before = cubit.state();
        auto loop = cubit.repeatProlong(policy());
        f.clock.advance(duringRequest ? 6s : 3s);
        cubit.close();
        f.clock.advance(60s);
        QCOMPARE(f.repo->prolongCalls.size(), duringRequest ? 1 : 0);
        // The state after closing equals the state before the loop. Neither waiting nor a late
        // answer may emit anything.
        QCOMPARE(cubit.state(), before);
        QCOMPARE(f.clock.sleepers(), 0);
    }

    void checkAvailableUrlNeverFails() {
        Fixture f;
        PolicyCubit cubit(f.repo, f.clock);
        // A failing repository gives false, not an exception.
        QCOMPARE(waitForTask(cubit.checkAvailableUrl(QStringLiteral("https://x/y"))), true);
        f.repo->fail = true;
        QCOMPARE(waitForTask(cubit.checkAvailableUrl(QStringLiteral("https://x/y"))), false);
    }

    // ---- payment: code "30" ----------------------------------------------------------------------

    void code30_data() {
        // codes: one entry per confirm answer ("x" is a failure). option is getPayment's second
        // argument. lastAsksCode sets the e-mail code flag on the final answer. errorKey: ""
        // expects done, "-" the failure message, anything else a translation key.
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("lastAsksCode");
        QTest::addColumn<QString>("errorKey");
        QTest::newRow("answer at once") << QStringList{""} << false << false << "";
        QTest::newRow("two repeats") << QStringList{"30", "30", ""} << false << false << "";
        QTest::newRow("other code ends it") << QStringList{"30", "12"} << false << false << "";
        // With the option on, a final answer that asks for the code becomes the
        // not_valid_email_code error. The option must survive the "30" repeats to have this
        // effect.
        QTest::newRow("wrong code, option kept for the repeats") << QStringList{"30", ""} << true << true << "not_valid_email_code";
        // Without the option, the same answer just finishes as done.
        QTest::newRow("code asked without option") << QStringList{"30", ""} << false << true << "";
        QTest::newRow("failure after a repeat") << QStringList{"30", "x"} << false << false << "-";
    }
    void code30() {
        QFETCH(QStringList, codes);
        QFETCH(bool, option);
        QFETCH(bool, lastAsksCode);
        QFETCH(QString, errorKey);
        Fixture f;
        for (int i = 0; i < codes.size(); ++i) {
            if (codes[i] == "x") f.repo->confirmAnswers.push_back(std::nullopt);
            else f.repo->confirmAnswers.push_back(payment(codes[i], i == codes.size() - 1 && lastAsksCode));
        }
        PolicyPaymentCubit cubit(f.repo, f.clock);
        // Unlike the prolongation repeat, the first confirm request goes out immediately. Each
        // "30" then adds one call after a 5 s gap.
        auto run = cubit.getPayment(confirmModel(), option);
        QCOMPARE(f.repo->confirmCalls.size(), 1);
        for (int i = 1; i < codes.size(); ++i) {
            QVERIFY(cubit.state().policyPayment.isWaiting());
            f.clock.advance(4999ms);
            QCOMPARE(f.repo->confirmCalls.size(), i);
            f.clock.advance(1ms);
            QCOMPARE(f.repo->confirmCalls.size(), i + 1);
        }
        // QTRY spins the event loop, because the last answer's continuation may be queued rather
        // than run inside advance.
        QTRY_VERIFY(run.isReady());
        // The same body every time.
        for (const auto& m : f.repo->confirmCalls) QCOMPARE(m, confirmModel());
        const auto& s = cubit.state().policyPayment;
        if (errorKey.isEmpty()) {
            QCOMPARE(s.connectionState, ConnectionState::done);
            QCOMPARE(s.data->errorCode, codes.last() == "30" ? QString() : codes.last());
        } else {
            // Both error outcomes drop back to none and clear the data.
            QCOMPARE(s.connectionState, ConnectionState::none);
            QVERIFY(!s.data);
            if (errorKey != "-") QCOMPARE(s.error->message, translate(errorKey));
            else QCOMPARE(s.error->message, QStringLiteral("Оплата недоступна"));
        }
    }

    void code30Limit() {
        Fixture f;
        f.repo->lastConfirm = payment(QStringLiteral("30"));
        PolicyPaymentCubit cubit(f.repo, f.clock);
        // Every answer is "30", so only the limit stops it.
        auto run = cubit.getPayment(confirmModel());
        f.clock.advance(175s);
        QVERIFY(cubit.state().policyPayment.isWaiting());
        f.clock.advance(5s);
        QVERIFY(run.isReady());
        // 37 calls: the immediate one plus 36 repeats, one per 5 s over 180 s.
        QCOMPARE(f.repo->confirmCalls.size(), 37);
        QCOMPARE(cubit.state().policyPayment.error->message, translate(QStringLiteral("policy_payment_timeout")));
        // Nothing is sent after the timeout.
        f.clock.advance(60s);
        QCOMPARE(f.repo->confirmCalls.size(), 37);
    }

    void code30ClosedMidWait() {
        Fixture f;
        f.repo->lastConfirm = payment(QStringLiteral("30"));
        PolicyPaymentCubit cubit(f.repo, f.clock);
        auto run = cubit.getPayment(confirmModel());
        f.clock.advance(2s);
        // Closing during the first gap ends the task after the single initial call. No repeat
        // follows, even 30 s later.
        cubit.close();
        f.clock.advance(30s);
        QCOMPARE(f.repo->confirmCalls.size(), 1);
        QVERIFY(run.isReady());
    }

    void noModelNoRequest() {
        Fixture f;
        PolicyPaymentCubit cubit(f.repo, f.clock);
        // With no model, nothing is sent and the state stays none.
        waitForTask(cubit.getPayment(std::nullopt, true));
        QVERIFY(f.repo->confirmCalls.isEmpty());
        QCOMPARE(cubit.state().policyPayment.connectionState, ConnectionState::none);
    }

    // ---- next payment ----------------------------------------------------------------------------

    void nextPaymentDoubleTap() {
        Fixture f;
        // The delay runs on the fixture clock, so the first request stays in flight until the
        // clock advances.
        f.repo->delay = 1s;
        PolicyNextPaymentCubit cubit(f.repo);
        const PolicyAgrPaymentModel model{QString::number(policy().id), policy().product, QStringLiteral("cTypePaySBPElplat")};
        auto first = cubit.getAgrPayment(model);
        // A second tap while a request is in flight returns a finished task and sends nothing.
        auto second = cubit.getAgrPayment(model);
        QVERIFY(second.isReady());
        QCOMPARE(f.repo->paymentCalls.size(), 1);
        // The model carries the policy id as its decimal text.
        QCOMPARE(f.repo->paymentCalls[0].contractId, QStringLiteral("4711"));
        f.clock.advance(1s);
        QVERIFY(first.isReady());
        QCOMPARE(cubit.state().policiesPayment.connectionState, ConnectionState::done);
        // After the answer a new tap asks again; a failure goes back to none with the error.
        f.repo->fail = true;
        // After the answer, a new tap sends again. This time the failure returns the state to none
        // and records the error.
        auto third = cubit.getAgrPayment(model);
        f.clock.advance(1s);
        QCOMPARE(f.repo->paymentCalls.size(), 2);
        QCOMPARE(cubit.state().policiesPayment.connectionState, ConnectionState::none);
        QVERIFY(cubit.state().policiesPayment.hasError());
    }

    // The next payment starts on the fast payment system: its QR text first, by the app's one rule.
    void paymentLink_data() {
        QTest::addColumn<QString>("qr");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("link");
        QTest::newRow("both: the QR text") << "qr" << "https://u" << "qr";
        QTest::newRow("empty QR: the URL") << "" << "https://u" << "https://u";
        QTest::newRow("none") << "" << "" << "";
    }
    void paymentLink() {
        QFETCH(QString, qr);
        QFETCH(QString, url);
        QFETCH(QString, link);
        // The fields go in order: URL, then QR text. linkFor for this payment type prefers a
        // non-empty QR text and falls back to the URL. With both empty it gives an empty or absent
        // link.
        const PoliciesPaymentEntity p{url, qr, false, QString()};
        QCOMPARE(p.linkFor(ProductPaymentType::cTypePaySBPElplat).value_or(QString()), link);
    }

    // ---- change request and report ----------------------------------------------------------------

    void changesNeedUser() {
        Fixture f;
        PolicyMakeChangesCubit cubit(f.repo);
        // With no user, nothing is sent and the error asks for a login.
        waitForTask(cubit.makeChanges(QStringLiteral("адрес"), policy(), std::nullopt));
        QVERIFY(f.repo->changesCalls.isEmpty());
        QCOMPARE(cubit.state().error->message, translate(QStringLiteral("policy_changes_need_login")));
        // A default UserEntity is enough to send. The entered text goes to the repository
        // unchanged.
        waitForTask(cubit.makeChanges(QStringLiteral("адрес"), policy(), UserEntity{}));
        QCOMPARE(f.repo->changesCalls, QList<QString>{QStringLiteral("адрес")});
        QCOMPARE(cubit.state().data, std::optional(true));
        f.repo->fail = true;
        waitForTask(cubit.makeChanges(QStringLiteral("адрес"), policy(), UserEntity{}));
        QCOMPARE(cubit.state().connectionState, ConnectionState::none);
        QCOMPARE(cubit.state().error->message, QStringLiteral("Не принято"));
    }

    void report() {
        Fixture f;
        PolicyReportCubit cubit(f.repo);
        // Even a default model is sent. The holder's data is the reply text.
        waitForTask(cubit.sendReport(PolicyReportRequestModel{}));
        QCOMPARE(cubit.state().data, std::optional(QStringLiteral("Заявка принята")));
        f.repo->fail = true;
        waitForTask(cubit.sendReport(PolicyReportRequestModel{}));
        QCOMPARE(cubit.state().connectionState, ConnectionState::none);
        QVERIFY(cubit.state().hasError());
    }

    void eventDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("today") << "15.01.2026" << "";
        QTest::newRow("last year") << "31.12.2025" << "";
        QTest::newRow("tomorrow") << "16.01.2026" << "invalid_date";
        QTest::newRow("no such day") << "31.02.2025" << "invalid_date";
        QTest::newRow("partial") << "12.0" << "invalid_date";
        QTest::newRow("empty") << "" << "error_empty_field";
    }
    void eventDate() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        // The reference day is passed in, so the rows do not depend on the real date. That day and
        // earlier pass. A later day, an impossible day or a partial text gives invalid_date, and
        // empty text gives error_empty_field.
        QCOMPARE(PolicyReportCubit::eventDateError(text, QDate(2026, 1, 15)).value_or(QString()), error);
    }

    void reporterName() {
        // The expected double spaces show that the parts are joined with single spaces and only
        // the whole result is trimmed. " Петров " + " " + "Иван" + " " + " Сергеевич " gives the
        // expected text once the outer spaces are cut.
        QCOMPARE(PolicyReportCubit::reporterName(QStringLiteral(" Петров "), QStringLiteral("Иван"), QStringLiteral(" Сергеевич ")),
                 QStringLiteral("Петров  Иван  Сергеевич"));
    }

    // ---- rules ------------------------------------------------------------------------------------

    void checkDate_data() {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("offered");
        const QDateTime plain(QDate(2025, 6, 1), QTime(12, 0), QTimeZone::utc());
        const QDateTime leap(QDate(2024, 12, 31), QTime(12, 0), QTimeZone::utc());
        // One calendar year back from "now" is still offered, and one day more is not. Across a
        // leap year that boundary is 366 days instead of 365. Dates must be in the dd.MM.yyyy
        // form, as the ISO row shows.
        QTest::newRow("365 days in a year of 365") << plain.date().addDays(-365).toString("dd.MM.yyyy") << plain << true;
        QTest::newRow("366 days in a year of 365") << plain.date().addDays(-366).toString("dd.MM.yyyy") << plain << false;
        QTest::newRow("366 days in a leap year") << leap.date().addDays(-366).toString("dd.MM.yyyy") << leap << true;
        QTest::newRow("367 days in a leap year") << leap.date().addDays(-367).toString("dd.MM.yyyy") << leap << false;
        // A begin date after "now" is offered.
        QTest::newRow("future") << "01.01.2030" << plain << true;
        QTest::newRow("unreadable") << "2025-01-01" << plain << false;
        QTest::newRow("empty") << "" << plain << false;
    }
    void checkDate() {
        QFETCH(QString, begin);
        QFETCH(QDateTime, now);
        QFETCH(bool, offered);
        QCOMPARE(PolicyRules::checkDate(begin, now), offered);
    }

    void card_data() {
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("prolong");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("isProlong");
        QTest::addColumn<bool>("isShowPaymentButton");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("notice");
        // These rows show the rules. A next payment needs both a sum and a date, as the sum-only
        // row shows, and it gives "pay" and make_payment_before. Without one, status 2 gives "buy"
        // and policy_expired, and other statuses give "prolong" and policy_expires_extend_it.
        QTest::newRow("next payment, no offer") << "1200" << "01.06" << false << 1 << true << true << true << "pay" << "make_payment_before";
        QTest::newRow("only the sum: no next payment") << "1200" << "" << false << 1 << true << true << false << "prolong" << "policy_expires_extend_it";
        QTest::newRow("offer, status 1") << "" << "" << true << 1 << true << true << true << "prolong" << "policy_expires_extend_it";
        QTest::newRow("offer, status 2") << "" << "" << true << 2 << true << true << true << "buy" << "policy_expired";
        // An offer without a next payment needs isProlong for a button. A next payment shows it
        // anyway, but no card shows one when isShowPaymentButton is false.
        QTest::newRow("offer, card without prolong") << "" << "" << true << 1 << false << true << false << "prolong" << "policy_expires_extend_it";
        QTest::newRow("next payment, card without prolong") << "1" << "d" << false << 1 << false << true << true << "pay" << "make_payment_before";
        QTest::newRow("details card never") << "1" << "d" << true << 1 << true << false << false << "pay" << "make_payment_before";
    }
    void card() {
        QFETCH(QString, sum);
        QFETCH(QString, date);
        QFETCH(bool, prolong);
        QFETCH(int, status);
        QFETCH(bool, isProlong);
        QFETCH(bool, isShowPaymentButton);
        QFETCH(bool, button);
        QFETCH(QString, label);
        QFETCH(QString, notice);
        PolicyEntity p;
        p.paymentSum = sum;
        p.paymentDate = date;
        p.prolong = prolong;
        p.status = status;
        QCOMPARE(PolicyRules::cardShowsButton(p, isProlong, isShowPaymentButton), button);
        QCOMPARE(PolicyRules::cardButtonKey(p), label);
        QCOMPARE(PolicyRules::noticeTextKey(p), notice);
        // A next payment keeps the notice whatever happened on the screen.
        QCOMPARE(PolicyRules::showsNotice(p, false, false), PolicyRules::hasNextPayment(p));
        QCOMPARE(PolicyRules::showsNotice(p, true, true), true);
    }

    void documentUrl_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("url");
        QTest::newRow("relative path") << "/files/7001.pdf" << "https://lk.example.ru/files/7001.pdf";
        QTest::newRow("relative without slash") << "files/7001.pdf" << "https://lk.example.ru/files/7001.pdf";
        QTest::newRow("absolute on the host") << "https://lk.example.ru/f.pdf" << "https://lk.example.ru/f.pdf";
        QTest::newRow("another host") << "https://evil.example.com/f.pdf" << "";
        QTest::newRow("protocol-relative to another host") << "//evil.example.com/f.pdf" << "";
        QTest::newRow("plain http") << "http://lk.example.ru/f.pdf" << "";
        QTest::newRow("another port") << "https://lk.example.ru:8443/f.pdf" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("user info") << "https://a@lk.example.ru/f.pdf" << "";
        QTest::newRow("empty") << "" << "";
    }
    void documentUrl() {
        QFETCH(QString, link);
        QFETCH(QString, url);
        // Relative links, with or without a leading slash, resolve against this base. Absolute
        // links pass only with the same scheme, host and port and no user info. Every other row,
        // empty included, resolves to nothing.
        const auto resolved = PolicyRules::documentUrl(link, QUrl(QStringLiteral("https://lk.example.ru/")));
        QCOMPARE(resolved ? resolved->toString() : QString(), url);
    }
};

// QTEST_MAIN supplies main. The moc include below is required because this Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestPolicyHolders)
#include "tst_policy_holders.moc"
