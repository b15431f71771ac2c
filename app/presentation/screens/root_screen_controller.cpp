/*
 * Decides whether the root screen shows the onboarding or the shell, and serves the screen's
 * rooted-device warning and its SOS action. screenBinding builds the page: it gathers optional
 * services from the locator, makes a controller owned by the page scope and starts start().
 * start() reads the first-start flag from secure storage. Onboarding is chosen only when that flag
 * is absent or "true". Missing storage or a failed read goes straight to the shell. Finishing the
 * onboarding stores "false" and switches to the shell.
 */
#include "app/presentation/screens/root_screen_controller.h"

#include "foundation/data/storage/i_app_secure_storage.h"
#include "foundation/data/storage/storage_keys.h"
#include "foundation/localization/localization.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "features/about/about_routes.h"
#include "foundation/routing/screen_registry.h"
#include "foundation/routing/stack_router.h"
#include "foundation/utils/detach.h"
#include "features/analytics/domain/analytics_service.h"
#include "features/jailbreak_detector/domain/jailbreak_detector.h"
#include "features/onboarding/presentation/first_start_flag.h"

#include "foundation/routing/page_scope.h"
#include "foundation/di/service_locator.h"
#include "libs/talker_service/talker_service.h"

#include <QDebug>

RootScreenController::RootScreenController(Services services, QObject* parent)
    : QObject(parent), m_services(services) {}

// Emits only on a real change, so QML bindings are not re-evaluated for the same phase.
void RootScreenController::setPhase(Phase p) {
    if (m_phase == p) return;
    m_phase = p;
    emit phaseChanged();
}

// The m_started guard turns repeated calls into no-ops. `self` is needed because the page scope
// may delete the controller while the read is being awaited.
QCoro::Task<> RootScreenController::start() {
    if (m_started) co_return;
    m_started = true;
    QPointer<RootScreenController> self(this);
    bool firstStart = false;
    bool failed = false;
    if (!m_services.storage) {
        failed = true;
    } else {
        try {
            auto reading = m_services.storage->read(QString::fromLatin1(StorageKeys::isFirstStart));
            const std::optional<QString> stored = co_await reading;
            // An absent key counts as a first start. For example, nothing stored gives "true",
            // which gives onboarding. A stored "false", or any other text such as "yes", gives the
            // shell.
            firstStart = stored.value_or(QStringLiteral("true")) == QLatin1String("true");
        } catch (const std::exception& e) {
            failed = true;
            qWarning() << "isFirstStart could not be read:" << e.what();
        }
    }
    if (!self) co_return;
    if (failed || !firstStart) {
        setPhase(Phase::Shell);
        co_return;
    }
    setPhase(Phase::Onboarding);
    // Stored as soon as the onboarding shows, so a run ended during it starts in the shell next time.
    auto storing = storeNotFirstStart();
    co_await storing;
}

// Does nothing without storage, and a failed write is logged, not thrown. It runs both when the
// onboarding shows and when it finishes, so the value is written twice on the onboarding path.
QCoro::Task<> RootScreenController::storeNotFirstStart() {
    if (!m_services.storage) co_return;
    try {
        auto writing = m_services.storage->write(QString::fromLatin1(StorageKeys::isFirstStart), QStringLiteral("false"));
        co_await writing;
    } catch (const std::exception& e) {
        qWarning() << "isFirstStart could not be stored:" << e.what();
    }
}

// Acts only during the onboarding. The shell follows even when the write failed, because
// storeNotFirstStart swallows the error.
QCoro::Task<> RootScreenController::finishOnboarding() {
    if (m_phase != Phase::Onboarding) co_return;
    QPointer<RootScreenController> self(this);
    auto storing = storeNotFirstStart();
    co_await storing;
    if (!self) co_return;
    setPhase(Phase::Shell);
}

// Gives the task to detach without waiting for it, so the QML call returns at once.
void RootScreenController::onboardingFinished() { detach(finishOnboarding()); }

// Warns at most once per controller. It returns true only when the warning was shown by this call,
// and false when there is no detector.
bool RootScreenController::warnIfRooted() {
    if (m_warned || !m_services.jailbreak || !m_services.jailbreak->isRooted()) return false;
    m_warned = true;
    OverlayService::instance().showWarning(translate(QStringLiteral("jailbreak_warning.title")),
                                           translate(QStringLiteral("jailbreak_warning.message")));
    return true;
}

QUrl RootScreenController::sosScreenUrl() {
    return ScreenRegistry::instance().binding(SosRoute::name).component;
}

void RootScreenController::openSos() {
    if (m_services.analytics) m_services.analytics->sendEvent(QString::fromUtf8(sosEvent));
    if (!m_services.rootRouter) return;
    const ScreenBinding binding = ScreenRegistry::instance().binding(SosRoute::name);
    // Wraps the registry's builder. Only a routeName that is present and empty is filled with
    // "SosScreen": a props map of {routeName: ""} gets "SosScreen", while a map without routeName
    // is left as it is.
    PageBuilder build = [binding](PageBuildContext& ctx) {
        QVariantMap props = binding.build ? binding.build(ctx) : QVariantMap{};
        if (props.contains(QStringLiteral("routeName")) && props.value(QStringLiteral("routeName")).toString().isEmpty())
            props.insert(QStringLiteral("routeName"), QStringLiteral("SosScreen"));
        return props;
    };
    detach(m_services.rootRouter->pushScreen(binding.component, std::move(build)), [](std::exception_ptr e) {
        qWarning() << "SOS screen could not be opened:" << TalkerService::describe(e);
    });
}

namespace {
// Returns null when the type is not registered, which keeps every service optional. The raw
// pointer it returns owns nothing.
template <class T>
T* fromLocator() {
    return locator().isRegistered<T>() ? locator().get<T>().get() : nullptr;
}
} // namespace

ScreenBinding RootScreenController::screenBinding() {
    return {QUrl(QStringLiteral("qrc:/Marlevo/app/presentation/screens/RootScreen.qml")), [](PageBuildContext& ctx) {
                Services services;
                services.storage = fromLocator<IAppSecureStorage>();
                services.analytics = fromLocator<AnalyticsService>();
                services.jailbreak = fromLocator<JailbreakDetector>();
                // This is null when the page's router is not a StackRouter; openSos then sends
                // only the analytics event.
                services.rootRouter = qobject_cast<StackRouter*>(&ctx.router);
                auto* controller = new RootScreenController(services, &ctx.scope); // deleted with the page
                ctx.scope.provide(controller);
                detach(controller->start());
                // Gives FirstStartFlag its own storage handle, or null when no storage is
                // registered.
                auto storage = locator().isRegistered<IAppSecureStorage>() ? locator().get<IAppSecureStorage>() : nullptr;
                auto* firstStart = new FirstStartFlag(std::move(storage), &ctx.scope);
                return QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(controller)},
                                   {QStringLiteral("firstStart"), QVariant::fromValue(firstStart)}};
            }};
}

#include "moc_root_screen_controller.cpp"
