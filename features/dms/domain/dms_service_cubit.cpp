/*
 * Holds the bills page's state: the bills of the session's insured object, the payment link of one
 * bill, and the consent flag. Each fetch first emits a waiting snapshot for its own field and then
 * awaits the repository call through runCall. Unless the call reports dropped, it then emits a
 * done snapshot with data or error, built over the state current at that moment, so fields changed
 * in between are kept. The start methods are the page's entry points; the link one refuses a
 * second request while one is waiting.
 */
#include "features/dms/domain/dms_service_cubit.h"

#include "foundation/domain/holder_call.h"

namespace {
// Used only for the bills snapshot: its error goes in with an empty stack trace, while a
// payment-link error keeps its own.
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
    DmsServiceState waiting = state();
    waiting.dmsServiceData = Snapshot::waiting();
    emitState(std::move(waiting));
    auto call = runCall(this, QStringLiteral("DMSRepository.fetchServiceData"),
                        m_repository->fetchServiceData(m_session.medObjIsn()));
    // Awaited only after both the waiting state and the call exist, so the page already shows the
    // spinner when the answer arrives.
    auto r = co_await call;
    // A dropped call ends here with no done state, so the last state emitted for this field stays
    // the waiting one.
    if (r.dropped()) co_return;
    // Read again after the await: the state may have changed while the call ran, for example
    // through setConsentAccepted.
    DmsServiceState next = state();
    if (r.error) next.dmsServiceData = Snapshot::withError(ConnectionState::done, withEmptyStack(*r.error));
    else next.dmsServiceData = Snapshot::withData(ConnectionState::done, std::move(*r.value));
    emitState(std::move(next));
}

// The returned task is not awaited; the fetch runs on its own after this returns.
void DmsServiceCubit::startFetchServices() { fetchServices(); }

QCoro::Task<> DmsServiceCubit::fetchDmsLinkPayment(QString docIsn) {
    using Snapshot = AsyncSnapshot<QString, ErrorModel>;
    DmsServiceState waiting = state();
    waiting.dmsPaymentUri = Snapshot::waiting();
    emitState(std::move(waiting));
    auto call = runCall(this, QStringLiteral("DMSRepository.fetchDmsLinkPayment"),
                        m_repository->fetchDmsLinkPayment(std::move(docIsn)));
    auto r = co_await call;
    if (r.dropped()) co_return;
    DmsServiceState next = state();
    if (r.error) next.dmsPaymentUri = Snapshot::withError(ConnectionState::done, *r.error);
    else next.dmsPaymentUri = Snapshot::withData(ConnectionState::done, r.value->toString());
    emitState(std::move(next));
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
