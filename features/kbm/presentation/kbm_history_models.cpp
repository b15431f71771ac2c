/*
 * Two view models for QML that follow their holders through stateChanged. Each turns the current
 * snapshot into rows and into loading, failed and message flags, and signals statusChanged only
 * when a flag changes. The history model also pushes the details page or a new request onto the
 * stack router; the details model asks its holder to load the id it was made with. Both hold their
 * holder and router through QPointer, so every call does nothing once these are gone.
 */
#include "features/kbm/presentation/kbm_history_models.h"

#include "features/kbm/kbm_routes.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "features/kbm/domain/kbm_request_cubit.h"

// ---- history ------------------------------------------------------------------------------------

PreviousKBMRequestsListModel::PreviousKBMRequestsListModel(KBMRequestCubit& cubit, QPointer<StackRouter> router,
                                                           QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_router(std::move(router)) {
    // Connecting first and then reading once makes the model start from the state the holder
    // already has.
    connect(&cubit, &CubitBase::stateChanged, this, &PreviousKBMRequestsListModel::onState);
    onState();
}

PreviousKBMRequestsListModel::StatusKind PreviousKBMRequestsListModel::statusKindOf(const QString& status) {
    // Exact text comparisons; any other wording, spacing or case gives OtherStatus.
    if (status == QStringLiteral("Проверено")) return CheckedStatus;
    if (status == QStringLiteral("Отправлен запрос в РСА")) return SentToRsaStatus;
    if (status == QStringLiteral("Закрыто")) return ClosedStatus;
    return OtherStatus;
}

KBMRequestCardRow PreviousKBMRequestsListModel::rowOf(const PreviousKBMRequestEntity& e) {
    KBMRequestCardRow row;
    row.requestNumber = e.requestNumber;
    // Absence becomes an empty string plus a false flag, so QML can still tell it from an empty
    // number.
    row.rsaRequestNumber = e.rsaRequestNumber.value_or(QString());
    row.hasRsaRequestNumber = e.rsaRequestNumber.has_value();
    row.status = e.status;
    row.statusKind = statusKindOf(e.status);
    row.applicationDate = e.applicationDate;
    row.closingDate = e.closingDate.value_or(QString());
    row.hasClosingDate = e.closingDate.has_value();
    row.kbmDate = e.kbmDate;
    row.disputedKbm = e.disputedKbm;
    row.expectedKbm = e.expectedKbm;
    row.kbmRsa = e.kbmRsa.value_or(QString());
    row.user = e.user;
    return row;
}

void PreviousKBMRequestsListModel::onState() {
    if (!m_cubit) return;
    const auto& snapshot = m_cubit->state().kbmRequests;
    // Any connection state other than done counts as loading, so the spinner shows until a load
    // has ended.
    const bool loading = snapshot.connectionState != ConnectionState::done;
    // A failure counts only once the load is done with an error.
    const bool failed = !loading && snapshot.hasError();
    const QString message = failed ? snapshot.error->message : QString();
    // While a new load runs the cards stay (they go only with a failed load).
    if (snapshot.hasData()) {
        QList<KBMRequestCardRow> rows;
        for (const auto& entry : *snapshot.data) rows << rowOf(entry);
        // The whole list is replaced with each snapshot that carries data.
        m_rows.setItems(std::move(rows));
    } else if (failed) {
        m_rows.setItems({});
    }
    // The rows are updated even when this returns early; only the three flags decide
    // statusChanged.
    if (loading == m_loading && failed == m_failed && message == m_errorMessage) return;
    m_loading = loading;
    m_failed = failed;
    m_errorMessage = message;
    emit statusChanged();
}

void PreviousKBMRequestsListModel::retry() {
    if (m_cubit) m_cubit->reload();
}

void PreviousKBMRequestsListModel::openRequest(const QString& requestNumber) {
    if (!m_router) return;
    // The request number is the id the details page loads; push failures are ignored by the empty
    // handler.
    detach(m_router->push(KBMRequestDetailsBlocProviderRoute({.id = requestNumber})), [](std::exception_ptr) {});
}

void PreviousKBMRequestsListModel::newRequest() {
    if (!m_router) return;
    detach(m_router->push(KBMScanBlocProviderRoute()), [](std::exception_ptr) {});
}

// ---- details ------------------------------------------------------------------------------------

KBMRequestDetailsModel::KBMRequestDetailsModel(KBMRequestDetailsCubit& cubit, QString id, QObject* parent)
    : QObject(parent), m_cubit(&cubit), m_id(std::move(id)) {
    connect(&cubit, &CubitBase::stateChanged, this, &KBMRequestDetailsModel::onState);
    onState();
}

// A chapter with two parts yields three rows: its caption with chapter set and an empty value,
// then one row for each part.
QList<KBMDetailsRow> KBMRequestDetailsModel::rowsOf(const KbmRequestDetailsEntity& details) {
    QList<KBMDetailsRow> rows;
    for (const auto& chapter : details.chapters) {
        rows << KBMDetailsRow{true, chapter.caption, QString()};
        for (const auto& part : chapter.parts) rows << KBMDetailsRow{false, part.caption, part.value};
    }
    return rows;
}

void KBMRequestDetailsModel::load() {
    // Always loads the id given at construction.
    if (m_cubit) m_cubit->load(m_id);
}

void KBMRequestDetailsModel::onState() {
    if (!m_cubit) return;
    const auto& snapshot = m_cubit->state().details;
    const bool loading = snapshot.connectionState != ConnectionState::done;
    const bool failed = !loading && snapshot.hasError();
    const QString message = failed ? snapshot.error->message : QString();
    // The same rules as the history: the rows stay while loading and are cleared only by a failed
    // load.
    if (snapshot.hasData()) m_rows.setItems(rowsOf(*snapshot.data));
    else if (failed) m_rows.setItems({});
    if (loading == m_loading && failed == m_failed && message == m_errorMessage) return;
    m_loading = loading;
    m_failed = failed;
    m_errorMessage = message;
    emit statusChanged();
}

#include "moc_kbm_history_models.cpp"
