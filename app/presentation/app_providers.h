#pragma once
// The app-wide state holders every screen can reach. The set is built again whenever the
// interface language changes: each build resets the OSAGO loading flag and loads the store
// sections and the insurer's documents for that language. The onboarding and stories holders
// belong to one build: each is made (and starts loading in that build's language) when first
// read, and closed when the set is built again.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class AppAutoRouter;
class AppUpdateDialogs;
class AuthGlobalCubit;
class DataGlobalCubit;
class OSAGODraftCubit;
class QQmlEngine;
class QJSEngine;
class AppStartup;
class OnboardingCubit;
class StoriesCubit;

class AppProviders : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("features/onboarding/domain/onboarding_cubit.h")
    Q_MOC_INCLUDE("features/stories/domain/stories_cubit.h")
    Q_MOC_INCLUDE("foundation/routing/app_auto_router.h")
    Q_MOC_INCLUDE("features/app_update/presentation/app_update_dialogs.h")
    Q_MOC_INCLUDE("features/auth/domain/auth_global_cubit.h")
    Q_MOC_INCLUDE("features/data_from_api/domain/data_global_cubit.h")
    Q_MOC_INCLUDE("features/osago/domain/osago_draft_cubit.h")
    // Changes with every build; the window rebuilds the subtree below the providers on it.
    Q_PROPERTY(QString localeKey READ localeKey NOTIFY rebuilt)
    Q_PROPERTY(AppAutoRouter* router READ router CONSTANT)
    Q_PROPERTY(AuthGlobalCubit* authGlobalCubit READ authGlobalCubit CONSTANT)
    Q_PROPERTY(QObject* dmsAuthGlobalCubit READ dmsAuthGlobalCubit CONSTANT)
    Q_PROPERTY(QObject* dmsLkGlobalCubit READ dmsLkGlobalCubit CONSTANT)
    Q_PROPERTY(QObject* mainScreenCubit READ mainScreenCubit CONSTANT)
    Q_PROPERTY(OSAGODraftCubit* osagoDraftCubit READ osagoDraftCubit CONSTANT)
    Q_PROPERTY(QObject* storeGlobalCubit READ storeGlobalCubit CONSTANT)
    Q_PROPERTY(DataGlobalCubit* dataGlobalCubit READ dataGlobalCubit CONSTANT)
    Q_PROPERTY(OnboardingCubit* onboardingCubit READ onboardingCubit NOTIFY rebuilt)
    Q_PROPERTY(StoriesCubit* storiesCubit READ storiesCubit NOTIFY rebuilt)
    Q_PROPERTY(QObject* productDraftCubit READ productDraftCubit CONSTANT)
    Q_PROPERTY(QObject* mortgageDraftCubit READ mortgageDraftCubit CONSTANT)
    Q_PROPERTY(QObject* insurancePrecalculationCubit READ insurancePrecalculationCubit CONSTANT)
    Q_PROPERTY(QObject* calculationCubit READ calculationCubit CONSTANT)
    Q_PROPERTY(QObject* subjEditCubit READ subjEditCubit CONSTANT)
    Q_PROPERTY(QObject* mortgageCubit READ mortgageCubit CONSTANT)
    Q_PROPERTY(QObject* mortgageCommonDataCubit READ mortgageCommonDataCubit CONSTANT)
    Q_PROPERTY(AppUpdateDialogs* appUpdateDialogs READ appUpdateDialogs CONSTANT)
    // Whether the page builder adds the other-platform top inset.
    Q_PROPERTY(bool otherPlatform READ otherPlatform CONSTANT)
public:
    // Takes every holder from the locator; call after the start sequence.
    explicit AppProviders(QObject* parent = nullptr);
    static AppProviders* create(QQmlEngine*, QJSEngine*);
    static void setInstance(AppProviders* providers);
    // The instance QML sees, or nullptr (a test window without the app's providers).
    static AppProviders* current();

    // One build for the active language (called at once and on every language change).
    void build();
    QString localeKey() const { return m_localeKey; }

    AppAutoRouter* router() const;
    AuthGlobalCubit* authGlobalCubit() const;
    QObject* dmsAuthGlobalCubit() const;
    QObject* dmsLkGlobalCubit() const;
    QObject* mainScreenCubit() const;
    OSAGODraftCubit* osagoDraftCubit() const;
    QObject* storeGlobalCubit() const;
    DataGlobalCubit* dataGlobalCubit() const;
    // Made on the first read after each build, with the repository of the locator.
    OnboardingCubit* onboardingCubit();
    StoriesCubit* storiesCubit();
    QObject* productDraftCubit() const;
    QObject* mortgageDraftCubit() const;
    QObject* insurancePrecalculationCubit() const;
    QObject* calculationCubit() const;
    QObject* subjEditCubit() const;
    QObject* mortgageCubit() const;
    QObject* mortgageCommonDataCubit() const;
    AppUpdateDialogs* appUpdateDialogs() const;
    bool otherPlatform() const;

signals:
    void rebuilt();

private:
    void discardOwnHolders();
    QString m_localeKey;
    QPointer<OnboardingCubit> m_onboardingCubit;
    QPointer<StoriesCubit> m_storiesCubit;
};

// QML's `Providers`: the one provider set of the app (set with AppProviders::setInstance). A
// foreign registration, because QML would otherwise build a second set with the default
// constructor instead of asking create().
struct AppProvidersForeign {
    Q_GADGET
    QML_FOREIGN(AppProviders)
    QML_NAMED_ELEMENT(Providers)
    QML_SINGLETON
public:
    static AppProviders* create(QQmlEngine* engine, QJSEngine* js) { return AppProviders::create(engine, js); }
};
