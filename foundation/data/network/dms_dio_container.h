#pragma once
// Holder of the client of the medical-cabinet server: its own base URL and a shorter receive
// time-out, the same app-info headers. The cabinet's token interceptor is installed by its login.

#include "foundation/data/network/client_container.h"

class AppConfig;

class DmsDioContainer : public ClientContainer {
public:
    static constexpr HttpTimeouts defaultTimeouts{std::chrono::seconds(15), std::chrono::seconds(7)};

    DmsDioContainer(const AppConfig& config, PackageInfo packageInfo, HttpTimeouts timeouts = defaultTimeouts);
};
