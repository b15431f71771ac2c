/*
 * Shows local notifications through the desktop notification service over D-Bus. Call initialize
 * first: it needs a connected bus and sets the default icon. show sends an asynchronous Notify
 * call and records the returned id. A bus error becomes a thrown exception. Channels have no
 * desktop counterpart, so createChannel does nothing.
 */
#include "features/notification/data/desktop_local_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QUrl>
#include <QVariantMap>
#include <QCoroDBusPendingReply>

#include <stdexcept>

DesktopLocalNotifications::DesktopLocalNotifications(QDBusConnection bus, QString appName)
    : m_bus(std::move(bus)), m_appName(std::move(appName)) {}

QCoro::Task<> DesktopLocalNotifications::initialize(QString defaultIcon) {
    if (!m_bus.isConnected()) throw std::runtime_error("no session bus for notifications");
    m_defaultIcon = std::move(defaultIcon);
    co_return;
}

QCoro::Task<> DesktopLocalNotifications::createChannel(NotificationChannel) { co_return; }

QCoro::Task<> DesktopLocalNotifications::show(LocalNotificationRequest request) {
    if (!m_bus.isConnected()) throw std::runtime_error("no session bus for notifications");
    QVariantMap hints;
    // Normal urgency: critical ones never time out on most desktops.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    if (request.bigPicturePath && !request.bigPicturePath->isEmpty())
        hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(*request.bigPicturePath).toString());
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(interface), QStringLiteral("Notify"));
    // Notify takes its arguments in order: app name, replaced id (0 asks for a new notification),
    // icon, summary, body, no actions, the hints, and a timeout of -1 that leaves expiry to the
    // server.
    call << m_appName << uint(0) << request.smallIcon.value_or(m_defaultIcon) << request.title.value_or(QString())
         << request.body.value_or(QString()) << QStringList() << hints << int(-1);
    QDBusPendingReply<uint> reply = m_bus.asyncCall(call);
    // Copies the shared list handle, so the id can still be stored after an await that outlives
    // this object.
    auto ids = m_shownIds; // may outlive this object while the call runs
    co_await reply;
    if (reply.isError()) throw std::runtime_error(reply.error().message().toStdString());
    // Each shown notification's server-assigned id is appended, in the order the replies arrive.
    ids->append(reply.value());
}
