#pragma once
// The shared client of the personal-account server on the loopback back end, with a user's token
// installed that the test push must not carry, and a TestCubit over it.

#include "features/debug_mode/data/test_network_repository.h"
#include "features/debug_mode/domain/test_cubit.h"
#include "libs/talker_service/talker_service.h"
#include "tests/support/loopback_client.h"

#include <memory>

struct DebugToolsBackend {
    TestBackend server;
    TalkerService talker;
    LoopbackClient link{server, talker, LoopbackClient::defaultPackage(),
                        HttpTimeouts{std::chrono::seconds(2), std::chrono::seconds(2)}};
    std::unique_ptr<DioContainer>& dio = link.dio;
    int repositoriesMade = 0;

    DebugToolsBackend() { talker.setEchoToStderr(false); }

    std::unique_ptr<TestCubit> makeCubit() {
        return std::make_unique<TestCubit>([this]() -> std::shared_ptr<TestRepository> {
            ++repositoriesMade;
            return std::make_shared<TestNetworkRepository>(*dio);
        });
    }
};
