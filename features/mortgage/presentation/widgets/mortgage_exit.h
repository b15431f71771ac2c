#pragma once
// The exit dialog of the mortgage flow (MortgageExitDialog.qml): "out" returns to the root screen
// and leaves the draft as its last step stored it.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ModalHandle;
class RouterBase;

ModalHandle* showExitDialog(RouterBase* router);

class MortgageExit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit MortgageExit(QObject* parent = nullptr) : QObject(parent) {}
    // QML: `router` is the page's router.
    Q_INVOKABLE ModalHandle* show(QObject* router);
    // "out": the root screen, the draft and the shared data kept.
    Q_INVOKABLE void leave(QObject* router);
};
