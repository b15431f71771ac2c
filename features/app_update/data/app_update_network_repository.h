#pragma once

#include "features/app_update/domain/app_update_repository.h"

#include <memory>

class AppUpdateApi;

class AppUpdateNetworkRepository : public AppUpdateRepository {
public:
    explicit AppUpdateNetworkRepository(std::shared_ptr<AppUpdateApi> api) : m_api(std::move(api)) {}

    // No body: InvalidResponseException; a body that is not a well-formed object: JsonDecodeError;
    // request failures: HttpError.
    QCoro::Task<AppUpdateDto> fetchUpdateList(QString appVersion, QString storeType,
                                              std::optional<std::chrono::milliseconds> deadline = std::nullopt) override;

private:
    std::shared_ptr<AppUpdateApi> m_api;
};
