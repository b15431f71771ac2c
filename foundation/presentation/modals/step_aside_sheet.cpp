/*
 * Runs one step-aside sheet from start to finish. It shows the sheet through the overlay service.
 * When the flow starts, it records the router's top page. It then watches page changes until that
 * page is on top again or gone, and it ends only once. StepAsideSheets keeps weak pointers to the
 * running sessions and awaits each session's ended signal.
 */
#include "foundation/presentation/modals/step_aside_sheet.h"

#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"

#include <qcoro/qcorosignal.h>

void StepAsideSheetSession::showSheet() {
    // Each showing creates a new handle, built from freshly read sheetProperties(), and it
    // replaces the previous handle held in m_sheet.
    m_sheet = OverlayService::instance().showBareSheet(m_sheetUrl, sheetProperties());
    connect(m_sheet, &ModalHandle::finished, this, [this](bool cancelled, const QVariant& value) {
        // After end(), a late finish from the dismissed sheet is dropped, so sheetFinished never
        // runs on an ended session.
        if (!m_ended) sheetFinished(cancelled, value);
    });
}

void StepAsideSheetSession::end() {
    if (m_ended) return;
    // The flag is set before dismissing, so any finished signal the dismissed sheet sends is
    // ignored by the guard in showSheet.
    m_ended = true;
    disconnect(m_watch);
    if (m_sheet) m_sheet->dismiss();
    emit ended();
    // Deletion is queued rather than immediate, so callers still on the stack, such as
    // pagesChanged, can return.
    deleteLater();
}

bool StepAsideSheetSession::stepAside(StackRouter* router) {
    m_router = router;
    if (!m_router) {
        end();
        return false;
    }
    // The opener must be read before the flow pushes its first page, or the pushed page would be
    // taken instead.
    m_opener = m_router->topPage();
    watchPages();
    return true;
}

void StepAsideSheetSession::watchPages() {
    // An earlier watch is dropped first, so one router change never calls pagesChanged twice.
    disconnect(m_watch);
    m_watch = connect(m_router, &StackRouter::pagesChanged, this, &StepAsideSheetSession::pagesChanged);
}

bool StepAsideSheetSession::openerLeft() const {
    return !m_router || !m_opener || !m_router->pages().contains(m_opener.data());
}

bool StepAsideSheetSession::openerShown() const { return !openerLeft() && m_router->topPage() == m_opener; }

void StepAsideSheetSession::pagesChanged() {
    if (m_ended) return;
    // The opener was popped or destroyed, so the sheet can never come back over it and the session
    // ends.
    if (openerLeft()) return end();
    if (!openerShown()) return;
    // Watching stops before openerOnTop; a session that wants to wait longer calls watchPages
    // again.
    disconnect(m_watch);
    openerOnTop();
}

ModalHandle* StepAsideSheets::openSheet() const {
    for (const auto& session : m_sessions)
        if (session && session->sheet() && !session->sheet()->closing()) return session->sheet();
    return nullptr;
}

void StepAsideSheets::closeAll() {
    // The list is taken out first, so it stays unchanged while each end() runs.
    const auto sessions = std::exchange(m_sessions, {});
    for (const auto& session : sessions)
        if (session) session->end();
}

QCoro::Task<> StepAsideSheets::run(StepAsideSheetSession* session) {
    // Entries whose sessions were already deleted are pruned.
    m_sessions.removeAll(nullptr);
    m_sessions.append(session);
    QPointer<StepAsideSheetSession> guard(session);
    session->showSheet();
    // Only a live, not yet ended session is awaited; an ended one has already emitted ended and
    // would never resume the wait.
    if (guard && !guard->isEnded()) co_await qCoro(guard.data(), &StepAsideSheetSession::ended);
}
