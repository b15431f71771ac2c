/*
 * Turns the API's HTTP response into the version-list DTO.
 */
#include "features/app_update/data/app_update_network_repository.h"

#include "foundation/data/exceptions/invalid_response_exception.h"
#include "features/app_update/data/app_update_api.h"

QCoro::Task<AppUpdateDto> AppUpdateNetworkRepository::fetchUpdateList(QString appVersion, QString storeType,
                                                                      std::optional<std::chrono::milliseconds> deadline) {
    auto api = m_api; // the repository may be dropped while the call runs
    auto task = api->fetchUpdateList(appVersion, storeType, deadline);
    const HttpResponse response = co_await task;
    // A null body is refused before decoding, so it fails as an invalid response rather than as a
    // decode error.
    if (response.data.is_null()) throw InvalidResponseException();
    co_return AppUpdateDto::fromJson(response.data);
}
