#pragma once
// A sheet that starts a flow of pages. The overlay sits above every page, so the sheet steps aside
// while the flow's pages are shown and comes back when the customer returns to the page it was
// opened over; it ends for good when that page goes or the sheet is closed without a choice.

#include "foundation/presentation/modals/overlay_entries.h"
#include "foundation/routing/route_page.h"
#include "foundation/routing/stack_router.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// One sheet from its opening until it is closed for good. Router pages change several times in
// one operation, so the sheet's return is driven by plain signal connections.
class StepAsideSheetSession : public QObject {
    Q_OBJECT
public:
    ModalHandle* sheet() const { return m_sheet; }
    bool isEnded() const { return m_ended; }

    void showSheet();
    void end();

signals:
    void ended();

protected:
    explicit StepAsideSheetSession(QUrl sheetUrl) : m_sheetUrl(std::move(sheetUrl)) {}
    // What the sheet is given each time it is shown.
    virtual QVariantMap sheetProperties() const { return {}; }
    // The sheet closed; a choice that opens the flow calls stepAside() before pushing its first page.
    virtual void sheetFinished(bool cancelled, const QVariant& value) = 0;
    // Takes the router's top page as the page the sheet comes back over. False (and ended) without a router.
    bool stepAside(StackRouter* router);
    StackRouter* router() const { return m_router; }
    // Back under the sheet once the pages above the opening page are gone (also when a push failed).
    void pagesChanged();
    // The opening page is on top again: the sheet comes back at once unless a session says otherwise.
    virtual void openerOnTop() { showSheet(); }
    // Whether the opening page is still there, and on top.
    bool openerLeft() const;
    bool openerShown() const;
    // Waits again for the opening page to come on top.
    void watchPages();

private:
    QUrl m_sheetUrl;
    QPointer<ModalHandle> m_sheet;
    QPointer<StackRouter> m_router;
    QPointer<RoutePage> m_opener;
    QMetaObject::Connection m_watch;
    bool m_ended = false;
};

// The sessions of one kind of sheet.
class StepAsideSheets {
public:
    // The sheet on screen now, if any.
    ModalHandle* openSheet() const;
    // Closes the sheet and those waiting under the flow's pages.
    void closeAll();
    // Shows the session's sheet; completes when it is closed for good.
    QCoro::Task<> run(StepAsideSheetSession* session);

private:
    QList<QPointer<StepAsideSheetSession>> m_sessions;
};
