/*
 * Runs the window sequence of the process. start() loads the start page and starts the builder.
 * The startup's initialized signal leads to showRoot, and its failed signal leads to showError.
 * The error page's retryRequested signal leads to retry, which shows the start page again and
 * reruns the sequence. Every page gets a fresh QML engine and only the newest engine is kept, so
 * m_window and m_page describe the last load. The providers exist only for the root page, and they
 * are dropped after its engine.
 */
#include "app/presentation/app_windows.h"

#include "app/app_builder.h"
#include "foundation/environment/debug_tools.h"
#include "app/presentation/app_providers.h"
#include "foundation/presentation/modals/overlay_service.h"
#include "foundation/routing/app_auto_router.h"
#include "foundation/routing/route_logger.h"
#include "foundation/routing/routing_utils.h"
#include "foundation/routing/system_back.h"
#include "foundation/di/feature_module.h"
#include "foundation/di/service_locator.h"
#include "libs/talker_service/talker_service.h"
#include "libs/uikit/ui_kit.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

// The connections are made in the constructor, so they exist before start() runs the sequence.
AppWindows::AppWindows(AppStartup& startup, QObject* parent) : QObject(parent), m_startup(startup) {
    connect(&m_startup, &AppStartup::initialized, this, &AppWindows::showRoot);
    connect(&m_startup, &AppStartup::failed, this, &AppWindows::showError);
}

AppWindows::~AppWindows() { close(); }

void AppWindows::start() {
    show(Page::start, "qrc:/Marlevo/app/presentation/screens/StartPage.qml");
    m_startup.appBuilder();
}

// Clears the instance QML reads before the providers are freed, so the stories callback and
// create() yield null rather than a dangling object.
void AppWindows::close() {
    // The windows go before the holders they show.
    m_engine.reset();
    AppProviders::setInstance(nullptr);
    m_providers.reset();
    m_page = Page::none;
}

// If the root object is missing or is not a QQuickWindow, the app exits with code 1. In that case
// m_page is still set to the requested page and m_window is null.
void AppWindows::show(Page page, const char* qml, const QVariantMap& properties) {
    // The window on screen stays until its successor exists, so the screen never goes blank.
    auto previous = std::move(m_engine);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    UiKit::install(*m_engine);
    if (!properties.isEmpty()) m_engine->setInitialProperties(properties);
    m_engine->load(QUrl(QString::fromLatin1(qml)));
    previous.reset();
    m_window = m_engine->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(m_engine->rootObjects().first());
    m_page = page;
    if (!m_window) {
        QCoreApplication::exit(1);
        return;
    }
    emit windowShown(m_window);
}

void AppWindows::showRoot() {
    // This also closes the start page before the root window exists. The providers, router, root
    // router and feature hooks must all be ready before Main.qml loads, because the root page
    // reads them as it is built.
    m_engine.reset(); // no page may outlive the providers it was built on
    AppProviders::setInstance(nullptr);
    m_providers = std::make_unique<AppProviders>();
    AppProviders::setInstance(m_providers.get());
    auto& router = locator().ref<AppAutoRouter>();
    router.setObservers(navigatorObservers(debug_tools::enabled(), locator().ref<TalkerService>()));
    router.start();
    // Links with no router of their own open on the root.
    RoutingUtils::setRootRouter(&router);
    for (const FeatureModule* feature : featureModules())
        if (feature->installAppHooks) feature->installAppHooks();
    show(Page::root, "qrc:/Marlevo/app/presentation/Main.qml");
    if (!m_window) return;
    // Installed only after the window exists, because it needs the window to hook into.
    SystemBack::install(*m_window, router);
    // The one listener of failed navigations: the customer reads why, in the error snack bar.
    connect(&router, &RouterBase::navigationFailed, m_window, [](const QString&, const QString& message) {
        OverlayService::instance().showError(message);
    });
}

void AppWindows::showError(const QString& message) {
    show(Page::error, "qrc:/Marlevo/app/presentation/screens/StartupErrorPage.qml", {{QStringLiteral("errorText"), message}});
    if (!m_window) return;
    // Uses the string-based connect because the signal is declared in QML. It is queued because
    // retry() replaces the engine that owns the emitting window, and a direct call would delete
    // that window while it is still delivering its signal.
    connect(m_window, SIGNAL(retryRequested()), this, SLOT(retry()), Qt::QueuedConnection);
}

void AppWindows::retry() {
    show(Page::start, "qrc:/Marlevo/app/presentation/screens/StartPage.qml");
    m_startup.retry();
}

#include "moc_app_windows.cpp"
