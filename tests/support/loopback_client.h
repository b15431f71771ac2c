#pragma once
// The app's shared client of the personal-account server pointed at a loopback back end, as the
// repositories under test see it. By default a user's token is installed, so tests can show which
// requests carry it and which must not.

#include "foundation/data/network/auth_interceptor.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/environment/app_config.h"
#include "tests/support/test_backend.h"

#include <memory>
#include <optional>

struct LoopbackClient {
    static PackageInfo defaultPackage() {
        return PackageInfo{QStringLiteral("Marlevo"), QStringLiteral("ru.marlevo.app"), QStringLiteral("2.4.1"),
                           QStringLiteral("241")};
    }

    std::unique_ptr<AppConfig> config;
    std::unique_ptr<DioContainer> dio;

    LoopbackClient(const TestBackend& backend, TalkerService& talker, PackageInfo package = defaultPackage(),
                   std::optional<HttpTimeouts> timeouts = std::nullopt,
                   std::optional<QString> userToken = QStringLiteral("user-token"))
        : LoopbackClient(backend.url(), talker, std::move(package), timeouts, std::move(userToken)) {}

    LoopbackClient(const QUrl& server, TalkerService& talker, PackageInfo package = defaultPackage(),
                   std::optional<HttpTimeouts> timeouts = std::nullopt,
                   std::optional<QString> userToken = QStringLiteral("user-token")) {
        AppSettings s = AppSettings::fromBuild();
        s.prodApiRoot = server.toString();
        s.devApiRoot = s.prodApiRoot;
        config = AppConfig::prod(s);
        dio = std::make_unique<DioContainer>(*config, talker, std::move(package),
                                             timeouts.value_or(DioContainer::defaultTimeouts));
        if (userToken) dio->addInterceptor(std::make_shared<AuthInterceptor>(*userToken));
    }
    HttpClient& client() { return dio->client(); }
};
