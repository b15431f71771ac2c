/*
 * Sets up the root StackRouter with the app's route table and opens the first page once.
 */
#include "foundation/routing/app_auto_router.h"

#include <QtDebug>

AppAutoRouter::AppAutoRouter(QObject* parent) : AppAutoRouter(nullptr, parent) {}

AppAutoRouter::AppAutoRouter(ScreenRegistry* screens, QObject* parent)
    : StackRouter(appRoutes(), nullptr, nullptr, parent) {
    setScreens(screens);
}

QList<RouteEntry> AppAutoRouter::appRoutes() { return appRouteTable(); }

void AppAutoRouter::start(const QString& initialPath) {
    // Calling start again on a router that already shows pages does nothing.
    if (!pages().isEmpty()) return;
    auto open = [this](const QString& path) {
        try {
            // The root page is unguarded, so it is in place when this returns.
            (void)run(preparePath(path), Mode::push);
        } catch (const NavigationError& e) {
            // The failure is only logged; the fallback below decides whether any page opens.
            qWarning("The start path cannot be opened: %s", e.what());
        }
    };
    open(initialPath);
    // The root is tried only when the first path left no page, and a failing "/" is not retried.
    if (pages().isEmpty() && initialPath != QLatin1String("/")) open(QStringLiteral("/"));
}

#include "moc_app_auto_router.cpp"
