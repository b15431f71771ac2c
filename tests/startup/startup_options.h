#pragma once
// The app's registrations against the loopback back-end and a given store, with short time-outs.

#include "di/configure_dependencies.h"
#include "tests/support/test_backend.h"

#include <chrono>
#include <memory>

inline DependencyOptions loopbackOptions(const TestBackend& backend, std::shared_ptr<IAppSecureStorage> storage) {
    using namespace std::chrono_literals;
    DependencyOptions o;
    AppSettings s = AppSettings::fromBuild();
    s.prodApiRoot = backend.url().toString();
    s.devApiRoot = s.prodApiRoot;
    s.dmsApiRoot = s.prodApiRoot;
    o.settings = s;
    o.storage = std::move(storage);
    o.timeouts = HttpTimeouts{1s, 1s};
    o.dmsTimeouts = HttpTimeouts{1s, 1s};
    o.packageInfo = PackageInfo{"marlevo", "ru.marlevo.app", "", ""};
    return o;
}
