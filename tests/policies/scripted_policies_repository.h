/*
 * Replaces the policies repository with answers scripted through public fields. prolongPolicy and
 * fetchAgrConfirm take the front of their queue, or the matching last* value once the queue is
 * empty, and throw an AppException when the value taken is nullopt. getAgrPayment, makeChanges and
 * sendReport throw instead while `fail` is set. Those five wait on pause, so with a nonzero delay
 * they answer only when the test advances the clock; fetchPoliciesList and checkAvailableUrl wait
 * one turn of the event loop and never use the clock. Tests set the fields before a call and read
 * the call lists after it.
 */
#pragma once
// A policies repository of scripts for holder and screen tests: answers from queues, each after
// `delay` on the clock (none: after a turn of the event loop); every call recorded.

#include "foundation/data/exceptions/app_exception.h"
#include "libs/base/clock.h"
#include "features/policies/domain/policies_repository.h"
#include "tests/support/answer_later.h"

#include <chrono>
#include <deque>
#include <optional>

class ScriptedPoliciesRepository : public PoliciesRepository {
public:
    // Only the reference is kept, so the clock must outlive the repository.
    explicit ScriptedPoliciesRepository(Clock& clock) : m_clock(clock) {}

    std::deque<std::optional<PoliciesProlongEntity>> prolongAnswers; // nullopt: fails
    // Left nullopt, any call made after the queue empties throws.
    std::optional<PoliciesProlongEntity> lastProlong;                // repeats when the script ran out
    // The isRepeat of each call in order. It is recorded before the pause, so a call that is still
    // waiting already counts.
    QList<bool> prolongCalls;
    std::deque<std::optional<PoliciesPaymentEntity>> confirmAnswers;
    std::optional<PoliciesPaymentEntity> lastConfirm;
    QList<PolicyConfirmRequestModel> confirmCalls;
    QList<PolicyAgrPaymentModel> paymentCalls;
    // The next payment's answer.
    PoliciesPaymentEntity agrPayment{QStringLiteral("https://pay.test/1"), std::nullopt, false, QString()};
    QList<QString> changesCalls;
    std::chrono::milliseconds delay{0};
    // Read by getAgrPayment, makeChanges, sendReport and checkAvailableUrl; the queued methods
    // ignore it.
    bool fail = false;

    // Always an empty list, after one turn of the event loop and without the clock's delay.
    QCoro::Task<QList<PolicyEntity>> fetchPoliciesList(std::shared_ptr<CancelToken> = nullptr) override {
        co_await test_support::answerLater();
        co_return {};
    }
    QCoro::Task<PoliciesProlongEntity> prolongPolicy(bool isRepeat, PolicyEntity) override {
        prolongCalls << isRepeat;
        co_await pause();
        // With the queue {A, nullopt} and lastProlong B, the calls give A, then a throw, then B on
        // every later call.
        std::optional<PoliciesProlongEntity> a = lastProlong;
        if (!prolongAnswers.empty()) {
            a = prolongAnswers.front();
            prolongAnswers.pop_front();
        }
        if (!a) throw AppException(AppException::Fields{.message = QStringLiteral("Сервер недоступен")});
        co_return *a;
    }
    QCoro::Task<PoliciesPaymentEntity> fetchAgrConfirm(PolicyConfirmRequestModel model) override {
        // Recorded before the pause, like prolongCalls.
        confirmCalls << model;
        co_await pause();
        std::optional<PoliciesPaymentEntity> a = lastConfirm;
        if (!confirmAnswers.empty()) {
            a = confirmAnswers.front();
            confirmAnswers.pop_front();
        }
        if (!a) throw AppException(AppException::Fields{.message = QStringLiteral("Оплата недоступна")});
        co_return *a;
    }
    QCoro::Task<PoliciesPaymentEntity> getAgrPayment(PolicyAgrPaymentModel model) override {
        paymentCalls << model;
        co_await pause();
        if (fail) throw AppException(AppException::Fields{.message = QStringLiteral("Оплата недоступна")});
        PoliciesPaymentEntity answer = agrPayment; // GCC 12 moves a member named by co_return
        co_return answer;
    }
    QCoro::Task<bool> makeChanges(QString fixed, PolicyEntity, UserEntity) override {
        changesCalls << fixed;
        co_await pause();
        if (fail) throw AppException(AppException::Fields{.message = QStringLiteral("Не принято")});
        co_return true;
    }
    QCoro::Task<QString> sendReport(PolicyReportRequestModel) override {
        co_await pause();
        if (fail) throw AppException(AppException::Fields{.message = QStringLiteral("Не принято")});
        co_return QStringLiteral("Заявка принята");
    }
    // Fails with std::runtime_error, not with the AppException the other methods throw.
    QCoro::Task<bool> checkAvailableUrl(QString) override {
        co_await test_support::answerLater();
        if (fail) throw std::runtime_error("broken");
        co_return true;
    }

private:
    // Every delayed answer goes through here, so one `delay` sets the timing of all five scripted
    // methods.
    QCoro::Task<> pause() { co_await test_support::answerAfter(&m_clock, delay); }
    Clock& m_clock;
};
