#pragma once
// The actions of the OSAGO draft cards and of the timeline's remove row. Drafts are always
// addressed by the id of the draft the customer sees, resolved when the card or row is used, never
// by a position kept from before.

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
    // The C++ side's object; each QML engine gets its own (it calls back into that engine).
    static OSAGODraftActions& instance();
    static OSAGODraftActions* create(QQmlEngine*, QJSEngine* engine) { return new OSAGODraftActions(engine); }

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
    static OSAGODraftCubit* draftsOf(QObject* drafts);

private:
    explicit OSAGODraftActions(QJSEngine* engine = nullptr, QObject* parent = nullptr);
    QPointer<QJSEngine> m_engine;
};
