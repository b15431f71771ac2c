#pragma once
// The exit dialog of the OSAGO screens (OSAGOOutDialog.qml): "cancel" stays, "out" returns to the
// root screen (the draft stays as stored). Leaving also ends the loading of the drafts, so a
// calculation or payment request still polling stops, and closes a buy sheet waiting to come
// back over the root screen; staying leaves both as they are.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ModalHandle;
class OSAGODraftCubit;
class RouterBase;

// Shows the dialog for a screen on `router`.
ModalHandle* showOSAGOOutDialog(RouterBase* router);
// What "out" does. `drafts` null: the app-wide drafts of the service locator (when registered).
void leaveOSAGO(RouterBase* router, OSAGODraftCubit* drafts = nullptr);

class OSAGOExit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit OSAGOExit(QObject* parent = nullptr) : QObject(parent) {}
    // QML: `router` is the screen's router (routePage.router).
    Q_INVOKABLE ModalHandle* show(QObject* router);
    Q_INVOKABLE void leave(QObject* router);
};
