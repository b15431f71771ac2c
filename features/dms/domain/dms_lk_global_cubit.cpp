#include "features/dms/domain/dms_lk_global_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"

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
    if (state().policyDmsEntity || loading()) co_return;
    auto alive = this->alive();
    const quint64 generation = m_generation;
    auto current = [&] { return alive && generation == m_generation; };
    DmsLkGlobalState waiting = state();
    waiting.dmsLkSnapshot = Snapshot::waiting();
    emitState(std::move(waiting));
    std::optional<ErrorModel> failure;
    try {
        auto policyRequest = m_repository->fetchPolicy(m_session.medObjIsn());
        PolicyDmsEntity policy = co_await policyRequest;
        if (!current()) co_return;
        auto countRequest = checkingUnpaidPolicies();
        const std::optional<int> count = co_await countRequest;
        if (!current()) co_return;
        DmsLkGlobalState loaded = state();
        loaded.dmsLkSnapshot = Snapshot::withData(ConnectionState::done, true);
        loaded.isVzrAvailable = policy.createVZRStatus == QStringLiteral("none");
        loaded.policyDmsEntity = std::move(policy);
        loaded.countUnpaidServices = count;
        emitState(std::move(loaded));
    } catch (...) {
        logFailedCall(QStringLiteral("DMSRepository.fetchPolicy"), std::current_exception());
        failure = mapToErrorModel(std::current_exception());
    }
    if (!failure || !current()) co_return;
    DmsLkGlobalState failed = state();
    failed.dmsLkSnapshot = Snapshot::withError(ConnectionState::done, withEmptyStack(*failure));
    emitState(std::move(failed));
}

void DmsLkGlobalCubit::startFetchData() { fetchData(); }

QCoro::Task<std::optional<int>> DmsLkGlobalCubit::checkingUnpaidPolicies() {
    std::optional<int> count;
    try {
        auto request = m_repository->fetchServiceData(m_session.medObjIsn());
        const QList<DmsServiceDataEntity> bills = co_await request;
        const auto unpaid = std::count_if(bills.begin(), bills.end(), [](const auto& b) { return b.isUnpaid(); });
        if (unpaid > 0) count = int(unpaid);
    } catch (...) {
        // The tile only loses its badge; the log keeps the failure.
        logFailedCall(QStringLiteral("DMSRepository.fetchServiceData"), std::current_exception());
        count.reset();
    }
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
    auto alive = this->alive();
    const quint64 generation = m_generation;
    auto current = [&] { return alive && generation == m_generation; };
    DmsLkGlobalState waiting = state();
    waiting.isDmsVzrCreate = Snapshot::waiting();
    emitState(std::move(waiting));
    std::optional<ErrorModel> failure;
    try {
        auto request = m_repository->createDmsVzr(m_session.medObjIsn(), std::move(latinName));
        const bool created = co_await request;
        if (!current()) co_return;
        DmsLkGlobalState done = state();
        done.isDmsVzrCreate = Snapshot::withData(ConnectionState::done, created);
        done.isVzrAvailable = !created;
        emitState(std::move(done));
    } catch (...) {
        logFailedCall(QStringLiteral("DMSRepository.createDmsVzr"), std::current_exception());
        failure = mapToErrorModel(std::current_exception());
    }
    if (!failure || !current()) co_return;
    DmsLkGlobalState failed = state();
    failed.isDmsVzrCreate = Snapshot::withError(ConnectionState::done, *failure);
    emitState(std::move(failed));
}

void DmsLkGlobalCubit::startCreateDmsVzr(const QString& latinName) {
    // A press while the order runs would order a second policy.
    if (vzrOrderWaiting()) return;
    createDmsVzr(latinName);
}

void DmsLkGlobalCubit::updateCountError() {
    DmsLkGlobalState next = state();
    next.isFirstError = false;
    emitState(std::move(next));
}

void DmsLkGlobalCubit::logOut() {
    ++m_generation;
    emitState(DmsLkGlobalState{});
}

QCoro::Task<bool> DmsLkGlobalCubit::checkAvailableUrl(QString link) {
    auto request = m_repository->checkAvailableUrl(std::move(link));
    co_return co_await request;
}

#include "moc_dms_lk_global_cubit.cpp"
