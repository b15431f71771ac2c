#include "app/app_builder.h"
#include "foundation/domain/persisted_cubit.h"
#include "foundation/environment/startup_probe.h"
#include "app/presentation/app_windows.h"
#include "foundation/utils/qt_noise_filter.h"
#include "foundation/di/service_locator.h"

#include <QGuiApplication>

#include <unistd.h>

int main(int argc, char* argv[]) {
    QtNoiseFilter::install();
    // Chromium refuses to start its sandbox for root (containers, test machines).
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web pages (payments, documents) load Qt WebEngine when the first one opens; all the
    // engine needs from before the application exists is one OpenGL context shared by all.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Marlevo"));
    QCoreApplication::setApplicationName(QStringLiteral("marlevo"));
    // --exit-after-first-frame: the start-up benchmark, which counts the first frame of the home tab.
    startup_probe::installIfRequested(app, "MainScreen");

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
