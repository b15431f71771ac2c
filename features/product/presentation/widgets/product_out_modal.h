#pragma once
// The leave dialog of the travel screens (ProductOutDialog.qml): "cancel" stays, "out" returns to
// the root screen. The draft stays as stored, to be resumed from the home screen.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ModalHandle;
class RouterBase;

// Shows the dialog for a screen on `router`.
ModalHandle* showProductOutModal(RouterBase* router);
// Leaves the purchase: its entry sheet closes and every page down to the root screen goes.
void leaveProductFlow(RouterBase* router);

class ProductExit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ProductExit(QObject* parent = nullptr) : QObject(parent) {}
    // QML: `router` is the screen's router (routePage.router).
    Q_INVOKABLE ModalHandle* show(QObject* router);
    // What "out" does: every page down to the root screen goes.
    Q_INVOKABLE void leave(QObject* router);
};
