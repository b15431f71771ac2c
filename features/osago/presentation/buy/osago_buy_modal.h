#pragma once
// The buy sheet that starts a new OSAGO purchase (opened by product links). Its button makes a new
// empty draft current and opens the first data-entry step. The overlay sits above every page, so
// the sheet steps aside while the steps are shown and comes back when the customer returns to
// the page it was opened over; leaving the purchase for the root screen (closeBuySheets) ends it.

#include "features/osago/presentation/osago_helper_services.h"
#include "foundation/presentation/modals/step_aside_sheet.h"
#include "foundation/routing/routing_utils.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class ModalHandle;
class OSAGODraftCubit;
class QQmlEngine;
class QJSEngine;

class OSAGOBuyModal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr const char* sheetUrl = "qrc:/Marlevo/features/osago/presentation/buy/OSAGOBuyModalSheet.qml";
    // The value the sheet closes with when its button is pressed.
    static constexpr const char* buyResult = "buy";

    using Services = OSAGOHelperServices;
    // Uses the app's drafts and root router (the module builds the app's one).
    explicit OSAGOBuyModal(Services services, QObject* parent = nullptr);

    // The one the module built (links, QML and C++ share its sheets).
    static OSAGOBuyModal& instance();
    static void setInstance(OSAGOBuyModal* modal);
    static OSAGOBuyModal* create(QQmlEngine*, QJSEngine*);

    // Shows the sheet; completes when it is closed for good. Drafts are the instance's unless given.
    static QCoro::Task<> showOSAGOBuyModal(LinkContext context, QPointer<OSAGODraftCubit> drafts = nullptr);
    // Makes the app's links open this sheet.
    static void install();

    // QML: item is where the sheet was asked for; router the page's router (else the root one).
    Q_INVOKABLE void show(QObject* item = nullptr, QObject* router = nullptr);
    // Closes the sheet and those waiting under the purchase's pages.
    Q_INVOKABLE void closeBuySheets();
    // The sheet on screen now, if any.
    ModalHandle* openSheet() const;

private:
    Services m_services;
    StepAsideSheets m_sessions;
};
