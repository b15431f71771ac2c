/*
 * Declares the network-backed push registration, which holds shared references to the
 * notifications API and the device-info service and takes the device id from the latter.
 */
#pragma once

#include "features/notification/domain/notification_repository.h"

#include <memory>
#include <optional>

class NotificationsApi;
class DeviceInfoService;

class NotificationNetworkRepository : public NotificationRepository {
public:
    NotificationNetworkRepository(std::shared_ptr<NotificationsApi> api, std::shared_ptr<DeviceInfoService> deviceInfo);

    QCoro::Task<> attachPushToken(QString token) override;
    QCoro::Task<> relation(QString action) override;

private:
    /* An empty id counts as absent. */
    std::optional<QString> usableDeviceId() const;

    std::shared_ptr<NotificationsApi> m_api;
    std::shared_ptr<DeviceInfoService> m_deviceInfo;
};
