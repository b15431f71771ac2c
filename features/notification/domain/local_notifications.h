#pragma once
// The platform's facility that shows notifications of the app itself.

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

struct NotificationChannel {
    QString id;
    QString name;
    QString description;
    int importance = 5;           // the highest level
    bool showBadge = true;
    bool playSound = true;
    bool enableVibration = true;
    bool enableLights = false;
    bool operator==(const NotificationChannel&) const = default;

    // "Marlevo_Channel": the one channel of the app.
    static NotificationChannel app();
};

struct LocalNotificationRequest {
    int id = 0;
    std::optional<QString> title;
    std::optional<QString> body;
    NotificationChannel channel = NotificationChannel::app();
    std::optional<QString> smallIcon;
    // Saved push picture: shown big and as the large icon (hidden when expanded).
    std::optional<QString> bigPicturePath;
    QString largeIconPath;        // empty without a picture
    unsigned color = 0xFFEF4123;
    bool autoCancel = true;
    bool showWhen = true;
    QString payload;              // never read back
    bool operator==(const LocalNotificationRequest&) const = default;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // defaultIcon: the icon used when a notification names none.
    virtual QCoro::Task<> initialize(QString defaultIcon) = 0;
    virtual QCoro::Task<> createChannel(NotificationChannel channel) = 0;
    virtual QCoro::Task<> show(LocalNotificationRequest request) = 0;
};
