#include "app/app_builder.h"
#include "app/domain/persisted_cubit.h"
#include "app/enviroment/startup_probe.h"
#include "app/presentation/app_windows.h"
#include "app/utils/qt_noise_filter.h"
#include "di/service_locator.h"

#include <QGuiApplication>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <unistd.h>

int main(int argc, char* argv[]) {
    QtNoiseFilter::install();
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

    AppStartup startup;
    AppWindows windows(startup);
    windows.start(); // the start page is on screen before the first start-up step

    const int rc = app.exec();
    windows.close();
    // States emitted up to the end are written before the store goes away.
    PersistedStateStore::flushAll(std::chrono::seconds(5));
    locator().reset();
    return rc;
}
