#pragma once
// Local notifications recorded instead of shown.

#include "features/notification/domain/local_notifications.h"
#include "features/notification/domain/push_picture_source.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <stdexcept>

class FakeLocalNotifications : public LocalNotifications {
public:
    QList<LocalNotificationRequest> shown;
    QList<NotificationChannel> channels;
    QStringList initializedWith;
    bool failInitialize = false;
    bool failShow = false;

    QCoro::Task<> initialize(QString defaultIcon) override {
        initializedWith << defaultIcon;
        if (failInitialize) throw std::runtime_error("no settings for this platform");
        co_return;
    }
    QCoro::Task<> createChannel(NotificationChannel channel) override {
        channels << channel;
        co_return;
    }
    QCoro::Task<> show(LocalNotificationRequest request) override {
        if (failShow) throw std::runtime_error("cannot show");
        shown << request;
        co_return;
    }
};

// Pictures "downloaded" from a table: url -> saved path; anything else has none.
class FakePushPictures : public PushPictureSource {
public:
    QMap<QString, QString> files;
    QStringList requested;
    QCoro::Task<std::optional<QString>> download(QString url) override {
        requested << url;
        if (files.contains(url)) co_return files.value(url);
        co_return std::nullopt;
    }
};
