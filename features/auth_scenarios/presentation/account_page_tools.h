#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AuthGlobalCubit;
class ProfileDetailsRepository;

// A page's own object handed to QML, which must never delete it (its page scope does).
QVariant keepInCpp(QObject* object);

// What the account screens need besides their own holder: per-element holders (the More tab's
// profile card makes its own) and the platform kind.
class AccountPageTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route wrapper")
    Q_PROPERTY(bool mobile READ mobile CONSTANT)
    Q_PROPERTY(QString lang READ lang CONSTANT)
    // The insurer's accident-help web page (a build setting).
    Q_PROPERTY(QString accidentHelpUrl READ accidentHelpUrl CONSTANT)
public:
    // The profile repository and the session may be absent (null): then no profile holder is
    // made and the account deletion does not open.
    AccountPageTools(std::shared_ptr<ProfileDetailsRepository> profiles, AuthGlobalCubit* auth, QObject* parent = nullptr);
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
    std::shared_ptr<ProfileDetailsRepository> m_profiles;
    QPointer<AuthGlobalCubit> m_auth;
};
