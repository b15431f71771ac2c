#pragma once
// State of the root page: reading the first-start flag, the onboarding pages, or the tab shell.
// The flag is read once when the page is created; finishing the onboarding waits for "false" to be
// stored and then switches to the shell in place (no second root page).
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class IAppSecureStorage;
class AnalyticsService;
class JailbreakDetector;
class StackRouter;
struct ScreenBinding;

class RootScreenController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root page's builder")
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
public:
    enum class Phase { Reading, Onboarding, Shell };
    Q_ENUM(Phase)

    struct Services {
        IAppSecureStorage* storage = nullptr;
        AnalyticsService* analytics = nullptr;   // optional
        JailbreakDetector* jailbreak = nullptr;  // optional
        StackRouter* rootRouter = nullptr;       // where the SOS page is pushed
    };
    explicit RootScreenController(Services services, QObject* parent = nullptr);

    static constexpr const char* sosEvent = "Пользователь перешел на экран SOS";

    Phase phase() const { return m_phase; }
    // Reads the flag; the page calls it once. Safe to await in tests.
    QCoro::Task<> start();
    // The onboarding pages are done: store "false", then show the shell.
    QCoro::Task<> finishOnboarding();
    Q_INVOKABLE void onboardingFinished();
    // Shows the root warning when the device was found rooted; returns whether it did.
    Q_INVOKABLE bool warnIfRooted();
    // SOS button: event, then the SOS screen as an unnamed page on the root router.
    Q_INVOKABLE void openSos();
    // The screen the SOS button opens (the SOS route's registered screen).
    static QUrl sosScreenUrl();
    // The root route's page: the controller is made in the page scope from the locator's
    // secure storage, analytics and root detector (each optional) and started at once.
    static ScreenBinding screenBinding();

signals:
    void phaseChanged();

private:
    void setPhase(Phase p);
    QCoro::Task<> storeNotFirstStart();
    Services m_services;
    Phase m_phase = Phase::Reading;
    bool m_started = false;
    bool m_warned = false;
};
