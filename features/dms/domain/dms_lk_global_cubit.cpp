/*
 * Loads and keeps the cabinet data for the logged-in session. fetchData gets the policy for the
 * session's medObjIsn, counts the unpaid bills, and publishes both in one state. Each update
 * copies the current state and changes only its own fields, so the policy load, the bills count
 * and the travel-policy order do not overwrite one another. logOut bumps m_generation and resets
 * the state. fetchData, refreshUnpaidCount and createDmsVzr keep the generation they started with
 * and drop their answer once it has moved.
 */
#include "features/dms/domain/dms_lk_global_cubit.h"

#include "foundation/domain/holder_call.h"

#include <algorithm>

namespace {
using Snapshot = DmsLkGlobalState::Snapshot;

ErrorModel withEmptyStack(ErrorModel e) {
    e.stacktrace = json::string();
    return e;
}
} // namespace

DmsLkGlobalCubit::DmsLkGlobalCubit(std::shared_ptr<DMSRepository> repository, DmsAuthGlobalCubit& session,
                                   QObject* parent)
    : Cubit(DmsLkGlobalState{}, parent), m_repository(std::move(repository)), m_session(session) {}

QCoro::Task<> DmsLkGlobalCubit::fetchData() {
    // A held policy or a load in progress returns at once, so repeated opens reuse the data; only
    // logOut clears the policy.
    if (state().policyDmsEntity || loading()) co_return;
    auto alive = this->alive();
    // Saved before any await and compared by hand after the bills count, because that request is
    // not tied to the generation.
    const quint64 generation = m_generation;
    DmsLkGlobalState waiting = state();
    waiting.dmsLkSnapshot = Snapshot::waiting();
    emitState(std::move(waiting));
    // The session's medObjIsn is read when this line runs, not when the answer arrives.
    auto call = runCall(this, QStringLiteral("DMSRepository.fetchPolicy"),
                        m_repository->fetchPolicy(m_session.medObjIsn()),
                        &m_generation);
    auto r = co_await call;
    if (r.dropped()) co_return;
    if (r.error) {
        DmsLkGlobalState failed = state();
        // The error ends in done, so loading() turns false, and with no policy held a later
        // fetchData tries again.
        failed.dmsLkSnapshot = Snapshot::withError(ConnectionState::done, withEmptyStack(*r.error));
        emitState(std::move(failed));
        co_return;
    }
    auto countRequest = checkingUnpaidPolicies();
    const std::optional<int> count = co_await countRequest;
    // Rechecks both the cubit and the generation, since a log-out may have happened while the
    // bills were counted.
    if (!alive || generation != m_generation) co_return;
    PolicyDmsEntity policy = std::move(*r.value);
    DmsLkGlobalState loaded = state();
    loaded.dmsLkSnapshot = Snapshot::withData(ConnectionState::done, true);
    // The offer shows only for a createVZRStatus of exactly "none"; any other value, or none at
    // all, gives false.
    loaded.isVzrAvailable = policy.createVZRStatus == QStringLiteral("none");
    loaded.policyDmsEntity = std::move(policy);
    loaded.countUnpaidServices = count;
    emitState(std::move(loaded));
}

void DmsLkGlobalCubit::startFetchData() { fetchData(); }

QCoro::Task<std::optional<int>> DmsLkGlobalCubit::checkingUnpaidPolicies() {
    // A failure only takes the tile's badge away; the log keeps it. Callers check the holder.
    auto call = runCall(this, QStringLiteral("DMSRepository.fetchServiceData"),
                        m_repository->fetchServiceData(m_session.medObjIsn()));
    auto r = co_await call;
    std::optional<int> count;
    if (!r.value) co_return count;
    // E.g. three bills with two unpaid give 2; zero unpaid leaves the count empty, which the
    // property shows as -1, the same as a failed request.
    const auto unpaid = std::count_if(r.value->begin(), r.value->end(), [](const auto& b) { return b.isUnpaid(); });
    if (unpaid > 0) count = int(unpaid);
    co_return count;
}

QCoro::Task<> DmsLkGlobalCubit::refreshUnpaidCount() {
    auto alive = this->alive();
    const quint64 generation = m_generation;
    auto request = checkingUnpaidPolicies();
    const std::optional<int> count = co_await request;
    // Only a held policy shows the tile; a log-out meanwhile keeps the count away.
    if (!alive || generation != m_generation || !state().policyDmsEntity) co_return;
    DmsLkGlobalState next = state();
    next.countUnpaidServices = count;
    emitState(std::move(next));
}

QCoro::Task<> DmsLkGlobalCubit::createDmsVzr(QString latinName) {
    DmsLkGlobalState waiting = state();
    waiting.isDmsVzrCreate = Snapshot::waiting();
    emitState(std::move(waiting));
    auto call = runCall(this, QStringLiteral("DMSRepository.createDmsVzr"),
                        m_repository->createDmsVzr(m_session.medObjIsn(), std::move(latinName)), &m_generation);
    auto r = co_await call;
    if (r.dropped()) co_return;
    if (r.error) {
        DmsLkGlobalState failed = state();
        failed.isDmsVzrCreate = Snapshot::withError(ConnectionState::done, *r.error);
        emitState(std::move(failed));
        co_return;
    }
    DmsLkGlobalState done = state();
    done.isDmsVzrCreate = Snapshot::withData(ConnectionState::done, *r.value);
    // A created policy hides the offer; a refusal (false) keeps it available.
    done.isVzrAvailable = !*r.value;
    emitState(std::move(done));
}

void DmsLkGlobalCubit::startCreateDmsVzr(const QString& latinName) {
    // A press while the order runs would order a second policy.
    if (vzrOrderWaiting()) return;
    createDmsVzr(latinName);
}

void DmsLkGlobalCubit::updateCountError() {
    DmsLkGlobalState next = state();
    // Once false it stays false until logOut restores the default true.
    next.isFirstError = false;
    emitState(std::move(next));
}

void DmsLkGlobalCubit::logOut() {
    // Bumped before the reset, so an answer still in flight finds a new generation and cannot
    // write into the cleared state.
    ++m_generation;
    emitState(DmsLkGlobalState{});
}

QCoro::Task<bool> DmsLkGlobalCubit::checkAvailableUrl(QString link) {
    auto request = m_repository->checkAvailableUrl(std::move(link));
    co_return co_await request;
}

#include "moc_dms_lk_global_cubit.cpp"
