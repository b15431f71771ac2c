#pragma once
// The app-wide state holders every screen can reach. The set is built again whenever the
// interface language changes: each build resets the OSAGO loading flag and loads the store
// sections and the insurer's documents for that language.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppAutoRouter;
class QQmlEngine;
class QJSEngine;
class AppStartup;

class AppProviders : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Providers)
    QML_SINGLETON
    // Changes with every build; the window rebuilds the subtree below the providers on it.
    Q_PROPERTY(QString localeKey READ localeKey NOTIFY rebuilt)
    Q_PROPERTY(QObject* router READ router CONSTANT)
    Q_PROPERTY(QObject* authGlobalCubit READ authGlobalCubit CONSTANT)
    Q_PROPERTY(QObject* dmsAuthGlobalCubit READ dmsAuthGlobalCubit CONSTANT)
    Q_PROPERTY(QObject* osagoDraftCubit READ osagoDraftCubit CONSTANT)
    Q_PROPERTY(QObject* storeGlobalCubit READ storeGlobalCubit CONSTANT)
    Q_PROPERTY(QObject* dataGlobalCubit READ dataGlobalCubit CONSTANT)
    Q_PROPERTY(QObject* productDraftCubit READ productDraftCubit CONSTANT)
    Q_PROPERTY(QObject* mortgageDraftCubit READ mortgageDraftCubit CONSTANT)
    Q_PROPERTY(QObject* appUpdateDialogs READ appUpdateDialogs CONSTANT)
    // Whether the page builder adds the other-platform top inset.
    Q_PROPERTY(bool otherPlatform READ otherPlatform CONSTANT)
public:
    // Takes every holder from the locator; call after the start sequence.
    explicit AppProviders(QObject* parent = nullptr);
    static AppProviders* create(QQmlEngine*, QJSEngine*);
    static void setInstance(AppProviders* providers);

    // One build for the active language (called at once and on every language change).
    void build();
    QString localeKey() const { return m_localeKey; }

    QObject* router() const;
    QObject* authGlobalCubit() const;
    QObject* dmsAuthGlobalCubit() const;
    QObject* osagoDraftCubit() const;
    QObject* storeGlobalCubit() const;
    QObject* dataGlobalCubit() const;
    QObject* productDraftCubit() const;
    QObject* mortgageDraftCubit() const;
    QObject* appUpdateDialogs() const;
    bool otherPlatform() const;

signals:
    void rebuilt();

private:
    QString m_localeKey;
};
