#include "app/app_builder.h"
#include "app/enviroment/debug_tools.h"
#include "app/enviroment/startup_probe.h"
#include "app/presentation/app_providers.h"
#include "app/routing/app_auto_router.h"
#include "app/routing/route_logger.h"
#include "di/service_locator.h"
#include "features/osago/presentation/buy/osago_buy_modal.h"
#include "libs/talker_service/talker_service.h"
#include "libs/uikit/ui_kit.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <memory>

#include <unistd.h>


namespace {
std::unique_ptr<QQmlApplicationEngine> newEngine() {
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/"));
    UiKit::install(*engine);
    return engine;
}
} // namespace

int main(int argc, char* argv[]) {
    // Chromium refuses to start its sandbox for root (containers, test machines).
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web pages (payments, documents) need the engine set up before the application exists.
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Marlevo"));
    QCoreApplication::setApplicationName(QStringLiteral("marlevo"));
    // --exit-after-first-frame: the start-up benchmark.
    startup_probe::installIfRequested(app);

    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<AppProviders> providers;
    AppStartup startup;

    QObject::connect(&startup, &AppStartup::initialized, &app, [&] {
        engine.reset();
        providers = std::make_unique<AppProviders>();
        AppProviders::setInstance(providers.get());
        auto& router = locator().ref<AppAutoRouter>();
        router.setObservers(navigatorObservers(debug_tools::enabled(), locator().ref<TalkerService>()));
        router.start();
        // Product links naming OSAGO open its buy sheet.
        OSAGOBuyModal::install();
        engine = newEngine();
        engine->load(QUrl(QStringLiteral("qrc:/Marlevo/app/presentation/Main.qml")));
        if (engine->rootObjects().isEmpty()) QCoreApplication::exit(1);
    });
    QObject::connect(&startup, &AppStartup::failed, &app, [&](const QString& error) {
        engine = newEngine();
        engine->setInitialProperties({{QStringLiteral("errorText"), error}});
        engine->load(QUrl(QStringLiteral("qrc:/Marlevo/app/presentation/screens/StartupErrorPage.qml")));
        if (engine->rootObjects().isEmpty()) {
            QCoreApplication::exit(1);
            return;
        }
        QObject::connect(engine->rootObjects().first(), SIGNAL(retryRequested()), &startup, SLOT(retry()),
                         Qt::QueuedConnection);
    });

    startup.appBuilder();
    const int rc = app.exec();
    // The windows go before the holders they show.
    engine.reset();
    AppProviders::setInstance(nullptr);
    providers.reset();
    locator().reset();
    return rc;
}
