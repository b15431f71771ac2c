#pragma once
// The onboarding's side of the first-start flag that the root screen reads.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class FirstStartFlag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FirstStartFlag(QObject* parent = nullptr) : QObject(parent) {}
    // Stores "false" under "isFirstStart" without waiting for the write, so the introduction is
    // offered once even when the app is left during it. A failed write is only logged.
    Q_INVOKABLE void storeShown();
};
