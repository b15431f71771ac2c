/*
 * Sends the password reset request and turns a refused answer into a thrown failure through
 * throwIfRefused.
 */
#include "features/auth/data/network_recovery_password_repository.h"

#include "foundation/data/network/response_body.h"

QCoro::Task<> NetworkRecoveryPasswordRepository::recoveryPassword(QString login) {
    auto request = m_api->recoveryPassword(std::move(login));
    const HttpResponse response = co_await request;
    throwIfRefused(response);
}
