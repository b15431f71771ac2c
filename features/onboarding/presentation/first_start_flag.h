#pragma once
// The onboarding's side of the first-start flag that the root screen reads.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class IAppSecureStorage;

class FirstStartFlag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root screen's page builder")
public:
    // Without a storage (null) the flag cannot be stored, which is only logged.
    explicit FirstStartFlag(std::shared_ptr<IAppSecureStorage> storage, QObject* parent = nullptr);
    // Stores "false" under "isFirstStart" without waiting for the write, so the introduction is
    // offered once even when the app is left during it. A failed write is only logged.
    Q_INVOKABLE void storeShown();

private:
    std::shared_ptr<IAppSecureStorage> m_storage;
};
