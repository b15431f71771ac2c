#pragma once
// The test push over the personal-account server: POST "/api/v1/push-test" without the user's token.

#include "features/debug_mode/domain/test_repository.h"

class DioContainer;

class TestNetworkRepository : public TestRepository {
public:
    explicit TestNetworkRepository(DioContainer& dio) : m_dio(dio) {}
    QCoro::Task<> getTestPushNotification(QString pushToken) override;

    static constexpr const char* path = "/api/v1/push-test";

private:
    DioContainer& m_dio;
};
