/*
 * Builds DependencyOptions that point every API root at the test back-end, with the given store
 * and time-outs. Then runs AppStartup until it reports either initialized or failed.
 */
#include "tests/support/loopback_start.h"

#include "app/app_builder.h"

#include <QSignalSpy>
#include <QTest>

DependencyOptions loopbackOptions(const TestBackend& backend, std::shared_ptr<IAppSecureStorage> storage,
                                  std::chrono::milliseconds timeout) {
    DependencyOptions o;
    AppSettings s = AppSettings::fromBuild();
    s.prodApiRoot = backend.url().toString();
    s.devApiRoot = s.prodApiRoot;
    s.dmsApiRoot = s.prodApiRoot;
    o.settings = s;
    o.storage = std::move(storage);
    o.timeouts = HttpTimeouts{timeout, timeout};
    o.dmsTimeouts = HttpTimeouts{timeout, timeout};
    o.packageInfo = PackageInfo{"marlevo", "ru.marlevo.app", "", ""};
    return o;
}

bool startApp(const DependencyOptions& options) {
    AppStartup startup(options);
    QSignalSpy done(&startup, &AppStartup::initialized);
    QSignalSpy failed(&startup, &AppStartup::failed);
    startup.appBuilder();
    // Waits up to 20000 ms for either signal. Timing out gives false, and so does failed, since
    // only a count of exactly one initialized counts as started.
    if (!QTest::qWaitFor([&] { return done.count() + failed.count() > 0; }, 20000)) return false;
    return done.count() == 1;
}
