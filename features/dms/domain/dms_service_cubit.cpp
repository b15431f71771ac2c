#include "features/dms/domain/dms_service_cubit.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/exceptions/map_to_error_model.h"

namespace {
ErrorModel withEmptyStack(ErrorModel e) {
    e.stacktrace = json::string();
    return e;
}
} // namespace

DmsServiceCubit::DmsServiceCubit(std::shared_ptr<DMSRepository> repository, DmsAuthGlobalCubit& session,
                                 QObject* parent)
    : Cubit(DmsServiceState{}, parent), m_repository(std::move(repository)), m_session(session) {}

QCoro::Task<> DmsServiceCubit::fetchServices() {
    using Snapshot = AsyncSnapshot<QList<DmsServiceDataEntity>, ErrorModel>;
    auto alive = this->alive();
    DmsServiceState waiting = state();
    waiting.dmsServiceData = Snapshot::waiting();
    emitState(std::move(waiting));
    std::optional<ErrorModel> failure;
    try {
        auto request = m_repository->fetchServiceData(m_session.medObjIsn());
        QList<DmsServiceDataEntity> bills = co_await request;
        if (!alive) co_return;
        DmsServiceState done = state();
        done.dmsServiceData = Snapshot::withData(ConnectionState::done, std::move(bills));
        emitState(std::move(done));
    } catch (...) {
        logFailedCall(QStringLiteral("DMSRepository.fetchServiceData"), std::current_exception());
        failure = mapToErrorModel(std::current_exception());
    }
    if (!failure || !alive) co_return;
    DmsServiceState failed = state();
    failed.dmsServiceData = Snapshot::withError(ConnectionState::done, withEmptyStack(*failure));
    emitState(std::move(failed));
}

void DmsServiceCubit::startFetchServices() { fetchServices(); }

QCoro::Task<> DmsServiceCubit::fetchDmsLinkPayment(QString docIsn) {
    using Snapshot = AsyncSnapshot<QString, ErrorModel>;
    auto alive = this->alive();
    DmsServiceState waiting = state();
    waiting.dmsPaymentUri = Snapshot::waiting();
    emitState(std::move(waiting));
    std::optional<ErrorModel> failure;
    try {
        auto request = m_repository->fetchDmsLinkPayment(std::move(docIsn));
        const QUrl url = co_await request;
        if (!alive) co_return;
        DmsServiceState done = state();
        done.dmsPaymentUri = Snapshot::withData(ConnectionState::done, url.toString());
        emitState(std::move(done));
    } catch (...) {
        logFailedCall(QStringLiteral("DMSRepository.fetchDmsLinkPayment"), std::current_exception());
        failure = mapToErrorModel(std::current_exception());
    }
    if (!failure || !alive) co_return;
    DmsServiceState failed = state();
    failed.dmsPaymentUri = Snapshot::withError(ConnectionState::done, *failure);
    emitState(std::move(failed));
}

void DmsServiceCubit::startFetchDmsLinkPayment(const QString& docIsn) {
    // A press while the link is asked for would open a second payment page.
    if (paymentLinkWaiting()) return;
    fetchDmsLinkPayment(docIsn);
}

void DmsServiceCubit::setConsentAccepted() {
    DmsServiceState next = state();
    next.consentAccepted = true;
    emitState(std::move(next));
}

#include "moc_dms_service_cubit.cpp"
