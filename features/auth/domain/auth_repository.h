#pragma once

#include "foundation/domain/user_entity.h"
#include "features/auth/domain/register_user_entity.h"

#include <qcoro/qcorotask.h>

class AuthRepository {
public:
    virtual ~AuthRepository() = default;
    // Failures of login and register arrive as ErrorModel.
    virtual QCoro::Task<UserEntity> login(QString phoneOrEmail, QString password) = 0;
    virtual QCoro::Task<UserEntity> registerUser(RegisterUserEntity entity) = 0;
    // Never fails; the answer is not awaited.
    virtual QCoro::Task<> logOut() = 0;
    // Confirms the password by a fresh login, then asks the server to remove the account.
    virtual QCoro::Task<> deletePersonalAccount(QString password, UserEntity user) = 0;
};
