#pragma once

#include "features/auth/data/recovery_password_api.h"
#include "features/auth/domain/recovery_password_repository.h"

#include <memory>

class NetworkRecoveryPasswordRepository : public RecoveryPasswordRepository {
public:
    explicit NetworkRecoveryPasswordRepository(std::shared_ptr<RecoveryPasswordApi> api) : m_api(std::move(api)) {}
    // A success status whose body reports a refusal ("success": false, or "status": false/"error")
    // is a failure too, with the server's message.
    QCoro::Task<> recoveryPassword(QString login) override;

private:
    std::shared_ptr<RecoveryPasswordApi> m_api;
};
