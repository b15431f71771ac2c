#pragma once
// The actions of a mortgage draft's home card, by the card's draft id: reopening the flow on the
// draft, deleting it after asking; the card's date text; and the delete-draft dialog of the flow.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class MortgageDraftCubit;
class ModalHandle;
class RouterBase;

// The delete-draft dialog: "out" removes the current draft and returns to the root screen.
ModalHandle* showDeleteDraftDialog(RouterBase* router);

class MortgageDraftActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit MortgageDraftActions(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString draftDateText(const QString& dateTimeCreate) const;
    // The mortgage flow on that draft; false without a router.
    Q_INVOKABLE bool openDraft(QObject* router, const QString& draftId);
    // Asks, then removes the draft with that id and closes the dialog.
    Q_INVOKABLE ModalHandle* removeDraft(const QString& draftId);
    Q_INVOKABLE ModalHandle* showDeleteDraftDialog(QObject* router);
    // The dialog's "out".
    Q_INVOKABLE void removeCurrentDraftAndLeave(QObject* router);

    static MortgageDraftCubit* drafts();
};
