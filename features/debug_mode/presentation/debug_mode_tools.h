#pragma once
// What QML needs of the debug tools: whether they are on, the access code, the debug screen with
// its holder and the log viewer. Without the debug-tools build flag the tools are off and the
// access code is empty, so the gate can never open.

#include "features/debug_mode/domain/test_cubit.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;
class TalkerService;

class DebugModeTools : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DebugTools)
    QML_SINGLETON
    // Read when the hosting screen is built (after start-up has settled the flag).
    Q_PROPERTY(bool enabled READ enabled CONSTANT)
    Q_PROPERTY(QString accessCode READ accessCode CONSTANT)
    Q_PROPERTY(QUrl testScreen READ testScreen CONSTANT)
    Q_PROPERTY(TestCubit* testCubit READ testCubit CONSTANT)
    Q_PROPERTY(QObject* talker READ talker CONSTANT)
public:
    // What the tools show, asked each time it is read; a missing service (or none given) reads as
    // none: no code, no holder, no log.
    struct Services {
        std::function<QString()> debugCode;
        std::function<TestCubit*()> testCubit;
        std::function<TalkerService*()> talker;
    };
    // No default constructor: the engine would make its own instance instead of asking create().
    explicit DebugModeTools(Services services, QObject* parent = nullptr);

    // The engine's instance: the one the feature's module set, else one without services.
    static DebugModeTools* create(QQmlEngine*, QJSEngine*);
    static void setInstance(DebugModeTools* tools);

    static QUrl testScreenUrl();
    static QUrl talkerScreenUrl();

    bool enabled() const;
    QString accessCode() const;
    QUrl testScreen() const { return testScreenUrl(); }
    // The run's holder; null when the tools are not registered.
    TestCubit* testCubit() const;
    QObject* talker() const;

    // The PIN typed in the access sheet against the code: four digits, equal.
    Q_INVOKABLE bool checkAccessCode(const QString& entered, const QString& code) const;
    // Pushes the log viewer on the router (a StackRouter); false when there is no log or router.
    Q_INVOKABLE bool openTalkerScreen(QObject* router) const;

private:
    Services m_services;
};
