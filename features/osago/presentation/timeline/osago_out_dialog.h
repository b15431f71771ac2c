#pragma once
// The exit dialog of the OSAGO screens (OSAGOOutDialog.qml): "cancel" stays, "out" returns to the
// root screen (the draft stays as stored). Leaving also ends the loading of the drafts, so a
// calculation or payment request still polling stops, and closes a buy sheet waiting to come
// back over the root screen; staying leaves both as they are.

#include "features/osago/presentation/osago_helper_services.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ModalHandle;
class OSAGODraftCubit;
class QJSEngine;
class QQmlEngine;
class RouterBase;

// Shows the dialog for a screen on `router`.
ModalHandle* showOSAGOOutDialog(RouterBase* router);
// What "out" does; `drafts` null leaves the loading alone.
void leaveOSAGO(RouterBase* router, OSAGODraftCubit* drafts);

class OSAGOExit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using Services = OSAGOHelperServices;
    // Uses the app's drafts (the module builds the app's one).
    explicit OSAGOExit(Services services, QObject* parent = nullptr);

    static OSAGOExit& instance();
    static void setInstance(OSAGOExit* exit);
    static OSAGOExit* create(QQmlEngine*, QJSEngine*);

    // QML: `router` is the screen's router (routePage.router).
    Q_INVOKABLE ModalHandle* show(QObject* router);
    Q_INVOKABLE void leave(QObject* router);

private:
    Services m_services;
};
