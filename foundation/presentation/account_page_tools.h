#pragma once
// What the account screens (the More tab, the registration) need besides their own holder. The
// features behind them (the profile, the session, the pages to open) come in as hooks that the
// screen's page builder fills, so this class knows no feature.

#include "foundation/presentation/keep_in_cpp.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class StackRouter;

struct AccountPageHooks {
    // A profile holder owned by `owner`; absent: none is made.
    std::function<QObject*(QObject* owner)> newProfileCubit;
    // Opens the account deletion for the current user (nothing without one); absent: it does not open.
    std::function<void(StackRouter&)> openDeleteAccount;
    // Registration done: the code page for the user that `registerCubit` holds.
    std::function<void(StackRouter&, QObject* registerCubit)> openEnterCode;
    // The support and About pages, pushed as plain pages.
    std::function<void(StackRouter&)> openSupport;
    std::function<void(StackRouter&)> openAbout;
};

class AccountPageTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool mobile READ mobile CONSTANT)
    Q_PROPERTY(QString lang READ lang CONSTANT)
    // The insurer's accident-help web page (a build setting).
    Q_PROPERTY(QString accidentHelpUrl READ accidentHelpUrl CONSTANT)
public:
    explicit AccountPageTools(AccountPageHooks hooks = {}, QObject* parent = nullptr);
    // A profile holder owned by `owner` (it goes with the element that asked for it).
    Q_INVOKABLE QObject* newProfileCubit(QObject* owner);
    // Opens the account deletion for the current user on that router.
    Q_INVOKABLE void openDeleteAccount(QObject* router);
    // Registration done: the code page for the user that `registerCubit` holds.
    Q_INVOKABLE void openEnterCode(QObject* router, QObject* registerCubit);
    // The support page, pushed as a plain page.
    Q_INVOKABLE void openSupport(QObject* router);
    // The About page, pushed as a plain page.
    Q_INVOKABLE void openAbout(QObject* router);
    QString accidentHelpUrl() const;
    bool mobile() const;
    QString lang() const;

private:
    AccountPageHooks m_hooks;
};
