/*
 * Test doubles for the notification domain. FakeLocalNotifications records each initialize,
 * channel and shown request in public lists and throws when the test sets a fail flag.
 * FakePushPictures answers downloads from its files table and records every URL asked for. Each
 * call records its input before it suspends on answerLater, and fails or answers only after that.
 */
#pragma once
// Local notifications recorded instead of shown.

#include "features/notification/domain/local_notifications.h"
#include "features/notification/domain/push_picture_source.h"
#include "tests/support/answer_later.h"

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
        // Recorded even when failInitialize then makes the call throw.
        initializedWith << defaultIcon;
        co_await test_support::answerLater();
        if (failInitialize) throw std::runtime_error("no settings for this platform");
    }
    QCoro::Task<> createChannel(NotificationChannel channel) override {
        channels << channel;
        co_await test_support::answerLater();
    }
    QCoro::Task<> show(LocalNotificationRequest request) override {
        // The flag is read before suspending, so a test that flips it meanwhile does not change
        // this call; a failing request never lands in shown.
        const bool failing = failShow;
        if (!failing) shown << request;
        co_await test_support::answerLater();
        if (failing) throw std::runtime_error("cannot show");
    }
};

// Pictures "downloaded" from a table: url -> saved path; anything else has none.
class FakePushPictures : public PushPictureSource {
public:
    QMap<QString, QString> files;
    QStringList requested;
    QCoro::Task<std::optional<QString>> download(QString url) override {
        requested << url;
        co_await test_support::answerLater();
        // A URL missing from files yields nullopt, not an empty path.
        if (files.contains(url)) co_return files.value(url);
        co_return std::nullopt;
    }
};
