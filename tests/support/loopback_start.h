#pragma once
// The app's dependencies and start sequence wired to the loopback test back-end, as the start-up,
// provider and window tests run them.

#include "app/di/configure_dependencies.h"
#include "tests/support/test_backend.h"

#include <chrono>
#include <memory>

class IAppSecureStorage;

// Every server address on the back-end, the given store, short time-outs.
DependencyOptions loopbackOptions(const TestBackend& backend, std::shared_ptr<IAppSecureStorage> storage,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(1));

// Runs the start sequence; true when it reached the interface (false on a failure or after 20 s).
bool startApp(const DependencyOptions& options);
