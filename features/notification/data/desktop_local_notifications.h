#pragma once
// Local notifications through the desktop notification service (org.freedesktop.Notifications on
// the session bus). Channels do not exist there; the channel's name is used as the app name.

#include "features/notification/domain/local_notifications.h"

#include <QDBusConnection>
#include <QList>

#include <memory>

class DesktopLocalNotifications : public LocalNotifications {
public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";
    static constexpr const char* interface = "org.freedesktop.Notifications";

    explicit DesktopLocalNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                                       QString appName = QStringLiteral("Marlevo"));

    QCoro::Task<> initialize(QString defaultIcon) override;
    QCoro::Task<> createChannel(NotificationChannel channel) override;
    // Fails when the bus or the notification service does not answer.
    QCoro::Task<> show(LocalNotificationRequest request) override;

    // Ids the service gave, oldest first.
    const QList<uint>& shownIds() const { return *m_shownIds; }

private:
    QDBusConnection m_bus;
    QString m_appName;
    QString m_defaultIcon;
    std::shared_ptr<QList<uint>> m_shownIds = std::make_shared<QList<uint>>();
};
