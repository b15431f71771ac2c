#pragma once
// The shared client of the personal-account server on the loopback back end, with a user's token
// installed that the test push must not carry, and a TestCubit over it.

#include "app/data/network/auth_interceptor.h"
#include "app/data/network/dio_container.h"
#include "app/enviroment/app_config.h"
#include "features/debug_mode/data/test_network_repository.h"
#include "features/debug_mode/domain/test_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/test_backend.h"

#include <memory>

struct DebugToolsBackend {
    TestBackend server;
    TalkerService talker;
    std::unique_ptr<AppConfig> config;
    std::unique_ptr<DioContainer> dio;
    int repositoriesMade = 0;

    DebugToolsBackend() {
        talker.setEchoToStderr(false);
        AppSettings s = AppSettings::fromBuild();
        s.prodApiRoot = server.url().toString();
        s.devApiRoot = server.url().toString();
        config = AppConfig::prod(s);
        dio = std::make_unique<DioContainer>(*config, talker,
                                             PackageInfo{QStringLiteral("Marlevo"), QStringLiteral("ru.marlevo.app"),
                                                         QStringLiteral("2.4.1"), QStringLiteral("241")},
                                             HttpTimeouts{std::chrono::seconds(2), std::chrono::seconds(2)});
        dio->addInterceptor(std::make_shared<AuthInterceptor>(QStringLiteral("user-token")));
    }

    std::unique_ptr<TestCubit> makeCubit() {
        return std::make_unique<TestCubit>([this]() -> std::shared_ptr<TestRepository> {
            ++repositoriesMade;
            return std::make_shared<TestNetworkRepository>(*dio);
        });
    }
};
