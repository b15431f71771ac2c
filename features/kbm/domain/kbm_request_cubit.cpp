/*
 * Two holders over KBMRequestRepository, each call wrapped by runCall and its outcome published as
 * an AsyncSnapshot. The history holder keeps the history and the last send side by side, and every
 * emit copies the half it does not change from the current state. A send is refused while another
 * waits; once it succeeds, the history is loaded again and awaited. The details holder loads one
 * request by id. reload, sendRequest and load detach the coroutines for callers that cannot await.
 */
#include "features/kbm/domain/kbm_request_cubit.h"

#include "foundation/domain/holder_call.h"
#include "foundation/utils/detach.h"

KBMRequestCubit::KBMRequestCubit(std::shared_ptr<KBMRequestRepository> repository, QObject* parent)
    : Cubit(KBMRequestState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> KBMRequestCubit::fetchRequests() {
    // A local copy of the shared pointer keeps the repository alive across the suspension even if
    // the member changes meanwhile.
    auto repository = m_repository;
    // A fetch that starts while one is already waiting emits nothing at its start.
    if (!state().kbmRequests.isWaiting()) emitState({KBMRequestsSnapshot::waiting(), state().sendStatus});
    auto call = runCall(this, QStringLiteral("KBMRequestRepository.fetchPreviousKBMRequest"),
                        repository->fetchPreviousKBMRequest());
    auto r = co_await call;
    // A dropped call leaves the state as it is, so no stale answer overwrites a newer one.
    if (r.dropped()) co_return;
    if (r.value) emitState({KBMRequestsSnapshot::withData(ConnectionState::done, std::move(*r.value)), state().sendStatus});
    else emitState({KBMRequestsSnapshot::withError(ConnectionState::done, *r.error), state().sendStatus});
}

void KBMRequestCubit::reload() { detach(fetchRequests()); }

void KBMRequestCubit::sendRequest(const KBMRequestEntity& request) { detach(send(request)); }

QCoro::Task<bool> KBMRequestCubit::send(KBMRequestEntity request) {
    // A second send returns false at once and touches no state.
    if (state().sendStatus.isWaiting()) co_return false;
    auto repository = m_repository;
    emitState({state().kbmRequests, KBMSendSnapshot::waiting()});
    auto call = runCall(this, QStringLiteral("KBMRequestRepository.sendKBMRequest"),
                        repository->sendKBMRequest(std::move(request)));
    auto r = co_await call;
    // A dropped send emits nothing; its result comes only from whether it failed.
    if (r.dropped()) co_return !r.failed();
    if (r.error) {
        emitState({state().kbmRequests, KBMSendSnapshot::withError(ConnectionState::done, *r.error)});
        co_return false;
    }
    emitState({state().kbmRequests, KBMSendSnapshot::withData(ConnectionState::done, true)});
    // sendStatus stays done with true while the history reloads, because fetchRequests copies it
    // forward; true is returned only after that reload has ended.
    co_await fetchRequests();
    co_return true;
}

KBMRequestDetailsCubit::KBMRequestDetailsCubit(std::shared_ptr<KBMRequestRepository> repository, QObject* parent)
    : Cubit(KBMRequestDetailsState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> KBMRequestDetailsCubit::fetchRequestDetails(QString id) {
    auto repository = m_repository;
    // Same rule as the history: no second waiting state while one is already shown.
    if (!state().details.isWaiting()) emitState({KBMRequestDetailsSnapshot::waiting()});
    auto call = runCall(this, QStringLiteral("KBMRequestRepository.fetchKbmRequestDetails"),
                        repository->fetchKbmRequestDetails(std::move(id)));
    auto r = co_await call;
    if (r.dropped()) co_return;
    if (r.value) emitState({KBMRequestDetailsSnapshot::withData(ConnectionState::done, std::move(*r.value))});
    else emitState({KBMRequestDetailsSnapshot::withError(ConnectionState::done, *r.error)});
}

void KBMRequestDetailsCubit::load(const QString& id) { detach(fetchRequestDetails(id)); }

#include "moc_kbm_request_cubit.cpp"
