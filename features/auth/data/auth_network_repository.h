/*
 * Declares the AuthRepository implementation that talks to the server through a shared AuthApi and
 * turns its answers into users or errors.
 */
#pragma once

#include "features/auth/data/auth_api.h"
#include "features/auth/domain/auth_repository.h"

#include <memory>

class AuthNetworkRepository : public AuthRepository {
public:
    explicit AuthNetworkRepository(std::shared_ptr<AuthApi> api) : m_api(std::move(api)) {}

    QCoro::Task<UserEntity> login(QString phoneOrEmail, QString password) override;
    QCoro::Task<UserEntity> registerUser(RegisterUserEntity entity) override;
    QCoro::Task<> logOut() override;
    QCoro::Task<> deletePersonalAccount(QString password, UserEntity user) override;

    // The user under "data" of a login or registration answer.
    static UserEntity readUser(const HttpResponse& response);

private:
    // Held as a shared pointer, so the detached log-out can keep the API alive after the
    // repository is gone.
    std::shared_ptr<AuthApi> m_api;
};
