/*
 * Sends this device's push token and its link to the logged-in user to the server through the
 * injected API. Each call first asks the device-info service for an id and sends nothing when
 * there is none. An API failure is passed to logFailedCall and then dropped, so callers never see
 * an error from either call.
 */
#include "features/notification/data/notification_network_repository.h"

#include "foundation/data/exceptions/failed_call_log.h"

#include "features/device_info/domain/device_info_service.h"
#include "features/notification/data/notifications_api.h"

NotificationNetworkRepository::NotificationNetworkRepository(std::shared_ptr<NotificationsApi> api,
                                                             std::shared_ptr<DeviceInfoService> deviceInfo)
    : m_api(std::move(api)), m_deviceInfo(std::move(deviceInfo)) {}

// No device-info service, no id, or an empty id all give nothing, and both public calls then
// return without sending.
std::optional<QString> NotificationNetworkRepository::usableDeviceId() const {
    if (!m_deviceInfo) return std::nullopt;
    auto id = m_deviceInfo->deviceId();
    if (!id || id->isEmpty()) return std::nullopt;
    return id;
}

// Callers start these without waiting and may drop the repository at once: the coroutines keep
// their own references and touch nothing of `this` after the first suspension.
QCoro::Task<> NotificationNetworkRepository::attachPushToken(QString token) {
    const auto deviceId = usableDeviceId();
    if (!deviceId) co_return;
    auto api = m_api;
    try {
        // Creating the task and awaiting it both sit inside the try, so a failure from either one
        // is logged rather than propagated.
        auto task = api->attachPushToken(token, *deviceId);
        co_await task;
    } catch (...) {
        logFailedCall(QStringLiteral("NotificationRepository.attachPushToken"), std::current_exception());
    }
}

QCoro::Task<> NotificationNetworkRepository::relation(QString action) {
    const auto deviceId = usableDeviceId();
    if (!deviceId) co_return;
    auto api = m_api;
    try {
        auto task = api->relation(*deviceId, action);
        co_await task;
    } catch (...) {
        logFailedCall(QStringLiteral("NotificationRepository.relation"), std::current_exception());
    }
}
