#pragma once
// Wires the app's object graph into the service locator: the shared services (log, clock, router,
// configuration, clients, store), then each feature module's, in the order of app/feature_modules.cpp.

#include "foundation/data/network/dio_container.h"
#include "libs/base/package_info.h"
#include "foundation/environment/app_config.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class IAppSecureStorage;

struct DependencyOptions {
    QString env = QStringLiteral("prod");
    // Deployment values; the build's when absent.
    std::optional<AppSettings> settings;
    // A store to use instead of the encrypted file (tests).
    std::shared_ptr<IAppSecureStorage> storage;
    // Directory of the encrypted file when no store is given.
    QString storageDirectory;
    std::optional<HttpTimeouts> timeouts;
    std::optional<HttpTimeouts> dmsTimeouts;
    std::optional<PackageInfo> packageInfo;
    std::optional<QString> analyticsKey;
    // The clock of the holders, pages and delays that take theirs from the locator (not owned;
    // the real one when absent). Tests pass a virtual clock.
    Clock* clock = nullptr;
    // Runs once everything is registered (tests replace a service here, or make the step fail).
    std::function<void()> afterRegistration;
};

// Registers everything for the environment; completes when the awaited builders are done.
QCoro::Task<> configureDependencies(DependencyOptions options = {});
