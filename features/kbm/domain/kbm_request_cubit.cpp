#include "features/kbm/domain/kbm_request_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/utils/detach.h"

KBMRequestCubit::KBMRequestCubit(std::shared_ptr<KBMRequestRepository> repository, QObject* parent)
    : Cubit(KBMRequestState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> KBMRequestCubit::fetchRequests() {
    auto alive = this->alive();
    auto repository = m_repository;
    if (!state().kbmRequests.isWaiting()) emitState({KBMRequestsSnapshot::waiting(), state().sendStatus});
    std::optional<QList<PreviousKBMRequestEntity>> list;
    std::exception_ptr error;
    try {
        auto request = repository->fetchPreviousKBMRequest();
        list = co_await request;
    } catch (...) {
        error = std::current_exception();
        logFailedCall(QStringLiteral("KBMRequestRepository.fetchPreviousKBMRequest"), error);
    }
    if (!alive) co_return;
    if (list) emitState({KBMRequestsSnapshot::withData(ConnectionState::done, std::move(*list)), state().sendStatus});
    else emitState({KBMRequestsSnapshot::withError(ConnectionState::done, mapToErrorModel(error)), state().sendStatus});
}

void KBMRequestCubit::reload() { detach(fetchRequests()); }

void KBMRequestCubit::sendRequest(const KBMRequestEntity& request) { detach(send(request)); }

QCoro::Task<bool> KBMRequestCubit::send(KBMRequestEntity request) {
    if (state().sendStatus.isWaiting()) co_return false;
    auto alive = this->alive();
    auto repository = m_repository;
    emitState({state().kbmRequests, KBMSendSnapshot::waiting()});
    std::exception_ptr error;
    try {
        auto sending = repository->sendKBMRequest(std::move(request));
        co_await sending;
    } catch (...) {
        error = std::current_exception();
        logFailedCall(QStringLiteral("KBMRequestRepository.sendKBMRequest"), error);
    }
    if (!alive) co_return !error;
    if (error) {
        emitState({state().kbmRequests, KBMSendSnapshot::withError(ConnectionState::done, mapToErrorModel(error))});
        co_return false;
    }
    emitState({state().kbmRequests, KBMSendSnapshot::withData(ConnectionState::done, true)});
    co_await fetchRequests();
    co_return true;
}

KBMRequestDetailsCubit::KBMRequestDetailsCubit(std::shared_ptr<KBMRequestRepository> repository, QObject* parent)
    : Cubit(KBMRequestDetailsState{}, parent), m_repository(std::move(repository)) {}

QCoro::Task<> KBMRequestDetailsCubit::fetchRequestDetails(QString id) {
    auto alive = this->alive();
    auto repository = m_repository;
    if (!state().details.isWaiting()) emitState({KBMRequestDetailsSnapshot::waiting()});
    std::optional<KbmRequestDetailsEntity> details;
    std::exception_ptr error;
    try {
        auto request = repository->fetchKbmRequestDetails(std::move(id));
        details = co_await request;
    } catch (...) {
        error = std::current_exception();
        logFailedCall(QStringLiteral("KBMRequestRepository.fetchKbmRequestDetails"), error);
    }
    if (!alive) co_return;
    if (details) emitState({KBMRequestDetailsSnapshot::withData(ConnectionState::done, std::move(*details))});
    else emitState({KBMRequestDetailsSnapshot::withError(ConnectionState::done, mapToErrorModel(error))});
}

void KBMRequestDetailsCubit::load(const QString& id) { detach(fetchRequestDetails(id)); }

#include "moc_kbm_request_cubit.cpp"
