#pragma once
// The actions of a mortgage draft's home card, by the card's draft id: reopening the flow on the
// draft, deleting it after asking; the card's date text; and the delete-draft dialog of the flow.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class MortgageDraftCubit;
class ModalHandle;
class QJSEngine;
class QQmlEngine;
class RouterBase;

// The delete-draft dialog: "out" removes the current draft and returns to the root screen.
ModalHandle* showDeleteDraftDialog(RouterBase* router);

class MortgageDraftActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // What the actions use beyond the router a screen passes them. The module hands them in; each
    // is asked at each use (start-up may make the services anew) and may answer null.
    struct Services {
        std::function<MortgageDraftCubit*()> drafts;
        // The app's root router, for callers that pass no router of their own.
        std::function<RouterBase*()> rootRouter;
    };
    // Uses the app's drafts and root router (the module builds the app's one).
    explicit MortgageDraftActions(Services services, QObject* parent = nullptr);

    static MortgageDraftActions& instance();
    static void setInstance(MortgageDraftActions* actions);
    static MortgageDraftActions* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE QString draftDateText(const QString& dateTimeCreate) const;
    // The mortgage flow on that draft; false without a router.
    Q_INVOKABLE bool openDraft(QObject* router, const QString& draftId);
    // Asks, then removes the draft with that id and closes the dialog.
    Q_INVOKABLE ModalHandle* removeDraft(const QString& draftId);
    Q_INVOKABLE ModalHandle* showDeleteDraftDialog(QObject* router);
    // The dialog's "out".
    Q_INVOKABLE void removeCurrentDraftAndLeave(QObject* router);

private:
    MortgageDraftCubit* drafts() const;

    Services m_services;
};
