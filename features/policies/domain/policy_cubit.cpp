/*
 * Runs the prolongation requests of PolicyCubit. A first request puts the snapshot into waiting
 * and stores its answer or error together with the policy's id. A polling loop asks again while
 * the stored answer is a repeat one, bounded by repeatLimit and stopped when m_repeatRun changes,
 * since each new loop increments it and hands it to runCall. A retry clears the repeat error
 * before polling again, and checkAvailableUrl only forwards to the repository, turning any
 * exception into false.
 */
#include "features/policies/domain/policy_cubit.h"

#include "foundation/domain/holder_call.h"
#include "foundation/localization/localization.h"

namespace {
// Stored in ErrorModel::error so that isRepeatTimeout can tell the limit's own error from one the
// server sent.
constexpr const char* kRepeatTimeout = "repeatTimeout";
} // namespace

PolicyCubit::PolicyCubit(std::shared_ptr<PoliciesRepository> repository, Clock& clock, PolicyState initial,
                         QObject* parent)
    : Cubit(std::move(initial), parent), m_repository(std::move(repository)), m_clock(clock) {}

QCoro::Task<> PolicyCubit::fetchProlong(PolicyEntity policy) {
    auto repository = m_repository;
    const qint64 id = policy.id;
    // Only a snapshot that is not already waiting is replaced; the repeat error is carried over,
    // and currentPolicyID becomes this policy, which is the value every card compares against.
    if (!state().policyProlong.isWaiting()) emitState({PolicyProlongSnapshot::waiting(), id, state().error});
    auto call = runCall(this, QStringLiteral("PoliciesRepository.prolongPolicy"),
                        repository->prolongPolicy(false, std::move(policy)));
    auto r = co_await call;
    if (r.dropped()) co_return;
    if (r.value) emitState({PolicyProlongSnapshot::withData(ConnectionState::done, std::move(*r.value)), id, state().error});
    else emitState({PolicyProlongSnapshot::withError(ConnectionState::done, *r.error), id, state().error});
}

QCoro::Task<> PolicyCubit::repeatProlong(PolicyEntity policy) {
    auto alive = this->alive();
    auto repository = m_repository;
    Clock& clock = m_clock;
    const quint64 run = ++m_repeatRun;
    const QDateTime started = clock.now();
    const qint64 id = policy.id;
    while (state().policyProlong.data && state().policyProlong.data->isRepeat()) {
        // Checked before each sleep: with a 5 s interval and a 3 min limit, the elapsed time
        // reaches 180000 ms after at most 36 pauses, so at most 36 repeat requests go out before
        // the timeout error is emitted with the last answer kept.
        if (started.msecsTo(clock.now()) >= std::chrono::milliseconds(repeatLimit).count()) {
            ErrorModel timeout;
            timeout.message = translate(QStringLiteral("policy_prolong_timeout"));
            timeout.error = json::string(kRepeatTimeout);
            emitState({state().policyProlong, state().currentPolicyID, timeout});
            co_return;
        }
        auto wait = clock.sleep(repeatInterval);
        co_await wait;
        // After the pause the holder may be gone, or a newer repeatProlong (a retry) may have
        // bumped m_repeatRun; either ends this loop before it sends anything.
        if (!alive || run != m_repeatRun) co_return;
        auto call = runCall(this, QStringLiteral("PoliciesRepository.prolongPolicy"),
                            repository->prolongPolicy(true, policy), &m_repeatRun);
        auto r = co_await call;
        if (r.dropped()) co_return;
        // A failure keeps the last answer and the policy id and only sets error.
        if (r.error) {
            emitState({state().policyProlong, state().currentPolicyID, *r.error});
            co_return;
        }
        // Another repeat answer leaves the state unchanged, and the while condition, which reads
        // the stored answer, sends the loop round again.
        if (!r.value->isRepeat()) {
            emitState({PolicyProlongSnapshot::withData(ConnectionState::done, std::move(*r.value)), id, state().error});
            co_return;
        }
    }
}

QCoro::Task<> PolicyCubit::retryProlong(PolicyEntity policy) {
    // The error is cleared first; the loop then runs only if the stored answer is still a repeat
    // one.
    emitState({state().policyProlong, state().currentPolicyID, std::nullopt});
    auto repeat = repeatProlong(std::move(policy));
    co_await repeat;
}

bool PolicyCubit::isRepeatTimeout(const ErrorModel& error) {
    return error.error.is_string() && error.error.as_string() == kRepeatTimeout;
}

QCoro::Task<bool> PolicyCubit::checkAvailableUrl(QString url) {
    auto repository = m_repository;
    try {
        auto check = repository->checkAvailableUrl(std::move(url));
        const bool available = co_await check;
        co_return available;
    } catch (...) {
        co_return false;
    }
}

#include "moc_policy_cubit.cpp"
