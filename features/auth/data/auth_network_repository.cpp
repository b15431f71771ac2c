#include "features/auth/data/auth_network_repository.h"

#include "foundation/data/exceptions/failed_call_log.h"
#include "foundation/data/network/response_body.h"
#include "foundation/utils/detach.h"
#include "foundation/data/exceptions/invalid_response_exception.h"
#include "foundation/data/exceptions/map_to_error_model.h"
#include "foundation/utils/decoder_registry.h"
#include "features/auth/data/user_dto.h"

#include <stdexcept>

UserEntity AuthNetworkRepository::readUser(const HttpResponse& response) {
    if (response.data.is_null()) throw InvalidResponseException();
    if (!response.data.is_object()) json_detail::typeError("object", response.data);
    const auto* data = response.data.get_object().if_contains("data");
    if (!data || !data->is_object()) throw JsonDecodeError({"data"}, "expected object");
    return fromJson<UserDto>(*data).toEntity();
}
MARLEVO_DECODER(decoder_registry::answer("AuthNetworkRepository::readUser", &AuthNetworkRepository::readUser, {"UserDto"}))
// The refusal check of the recovery and deletion answers.
MARLEVO_DECODER(decoder_registry::answer("throwIfRefused", &throwIfRefused))

QCoro::Task<UserEntity> AuthNetworkRepository::login(QString phoneOrEmail, QString password) {
    std::optional<ErrorModel> failure;
    try {
        auto request = m_api->login(std::move(phoneOrEmail), std::move(password));
        HttpResponse response = co_await request;
        co_return readUser(response);
    } catch (...) {
        failure = mapToErrorModel(std::current_exception());
    }
    throw *failure;
}

QCoro::Task<UserEntity> AuthNetworkRepository::registerUser(RegisterUserEntity entity) {
    std::optional<ErrorModel> failure;
    try {
        auto request = m_api->registerUser(std::move(entity));
        HttpResponse response = co_await request;
        co_return readUser(response);
    } catch (...) {
        failure = mapToErrorModel(std::current_exception());
    }
    throw *failure;
}

QCoro::Task<> AuthNetworkRepository::logOut() {
    // Issued now (so it carries the interceptors installed at this moment), not awaited; the API
    // object lives until it ends. The answer is dropped, a failure only logged.
    detach(m_api->logOut(), [keepApi = m_api](std::exception_ptr error) {
        Q_UNUSED(keepApi);
        logFailedCall(QStringLiteral("AuthRepository.logOut"), error);
    });
    co_return;
}

QCoro::Task<> AuthNetworkRepository::deletePersonalAccount(QString password, UserEntity user) {
    const QString login = !user.phoneNumber.isEmpty() ? user.phoneNumber : user.email;
    auto confirm = this->login(login, std::move(password));
    UserEntity confirmed = co_await confirm;
    if (confirmed.apiToken.isEmpty()) throw std::runtime_error("Token is empty!");
    // The removal goes out with the token the confirming login just returned: that token is the
    // one the server has just proven belongs to this account.
    // A refused removal raises the client's error (a failure status) or, with a success status,
    // the refusal the body reports, as the password recovery reads it.
    auto remove = m_api->deletePersonalAccount(confirmed.apiToken);
    const HttpResponse answer = co_await remove;
    throwIfRefused(answer);
}
