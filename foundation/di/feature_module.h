#pragma once
// What a feature plugs into the app: its services, its routes (the classes of their arguments,
// their entries in the app's route table and their screens) and its part in each build of the
// app-wide providers. Each feature fills one in its own `<feature>_module.cpp`; the composition
// root lists them once (app/feature_modules.cpp) and runs every hook in that order.

#include "foundation/routing/route_catalog.h"
#include "foundation/routing/route_entry.h"
#include "libs/base/package_info.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

class ScreenRegistry;
class ServiceLocator;

// Start-up values some services are built with.
struct ModuleSetup {
    PackageInfo packageInfo;
    QString analyticsKey;
};

struct FeatureModule {
    const char* name = "";
    // Registers the feature's services. Runs after the shared clients, the store and the clock are
    // registered; a module may use what a module before it in the list registered.
    void (*registerServices)(ServiceLocator& locator, const ModuleSetup& setup) = nullptr;
    // For a service that starts asynchronously: awaited in the module's turn, before registerServices.
    QCoro::Task<> (*startServices)(ModuleSetup setup) = nullptr;
    // The feature's route classes.
    QList<RouteMeta> (*routes)() = nullptr;
    // Its top-level entries of the app's route table (a flow's entry holds the flow's routes).
    QList<RouteEntry> (*routeEntries)() = nullptr;
    // The screens of its routes.
    void (*registerScreens)(ScreenRegistry& screens) = nullptr;
    // Runs on each build of the app-wide providers, with the language of the build.
    void (*onProvidersBuilt)(const QString& locale) = nullptr;
    // Sets the app-wide hooks the feature answers (links it opens, what follows a payment); runs
    // each time the root window is made, before it shows.
    void (*installAppHooks)() = nullptr;
};

// The app's modules in registration order (defined by the composition root).
const QList<const FeatureModule*>& featureModules();
