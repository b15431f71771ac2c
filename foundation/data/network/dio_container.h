#pragma once
// Holder of the shared client of the personal-account server. Every API class takes the client
// from here, so interceptors installed on it (the user's token) apply to all of them.

#include "foundation/data/network/client_container.h"

class AppConfig;
class TalkerService;

class DioContainer : public ClientContainer {
public:
    static constexpr HttpTimeouts defaultTimeouts{std::chrono::seconds(15), std::chrono::seconds(30)};

    // Base URL from the flavour; installs AppInfoInterceptor and, when the debug-tools flag is
    // on at this moment, the HTTP logger of the log service.
    DioContainer(const AppConfig& config, TalkerService& talker, PackageInfo packageInfo,
                 HttpTimeouts timeouts = defaultTimeouts);
};
