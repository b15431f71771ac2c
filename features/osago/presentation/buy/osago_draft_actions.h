#pragma once
// The actions of the OSAGO draft cards and of the timeline's remove row. Drafts are always
// addressed by the id of the draft the customer sees, resolved when the card or row is used, never
// by a position kept from before.

#include "features/osago/presentation/osago_helper_services.h"

#include <QJSValue>
#include <QJSEngine>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ModalHandle;
class OSAGODraftCubit;
class QQmlEngine;

class OSAGODraftActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using Services = OSAGOHelperServices;
    // Uses the app's drafts and root router where QML passes none (the module builds the app's one).
    explicit OSAGODraftActions(Services services, QJSEngine* engine = nullptr, QObject* parent = nullptr);

    // The one the module built (the C++ side's).
    static OSAGODraftActions& instance();
    static void setInstance(OSAGODraftActions* actions);
    // Each QML engine gets its own over the same services (it calls back into that engine).
    static OSAGODraftActions* create(QQmlEngine*, QJSEngine* engine);

    // QML: action(modal) runs on "delete".
    Q_INVOKABLE ModalHandle* showOSAGORemoveModal(const QString& title, const QJSValue& action);
    Q_INVOKABLE QString draftDateText(const QString& dateTimeCreate) const;

    // Card tap: the timeline of the draft with that id (position 0 when there is no list; nothing
    // when the draft is gone). False when nothing was opened.
    Q_INVOKABLE bool openDraft(QObject* router, QObject* drafts, const QString& draftId);
    // Card delete: asks, then removes the draft with that id and closes the dialog.
    Q_INVOKABLE ModalHandle* removeDraft(QObject* drafts, const QString& draftId);
    // Timeline remove row: asks, then removes the shown draft (draftId, or the current draft when
    // empty), closes the dialog and every buy sheet under the purchase, and returns to the root page.
    Q_INVOKABLE ModalHandle* removeShownDraft(QObject* router, QObject* drafts, const QString& draftId = {});

    // The drafts holder QML passes, else the app's.
    OSAGODraftCubit* draftsOf(QObject* drafts) const;

private:
    Services m_services;
    QPointer<QJSEngine> m_engine;
};
