#pragma once
// Platform-neutral push messages. Every message carries a notification part, with empty fields
// when the platform message had none.

#include "libs/base/json_codec.h"

#include <QString>

#include <boost/describe.hpp>

#include <optional>

struct AndroidNotification {
    std::optional<QString> imageUrl;
    std::optional<QString> smallIcon;
    bool operator==(const AndroidNotification&) const = default;
};
BOOST_DESCRIBE_STRUCT(AndroidNotification, (), (imageUrl, smallIcon))

struct AppleNotification {
    std::optional<QString> imageUrl;
    bool operator==(const AppleNotification&) const = default;
};
BOOST_DESCRIBE_STRUCT(AppleNotification, (), (imageUrl))

struct UniversalRemoteNotification {
    AndroidNotification android;
    AppleNotification apple;
    std::optional<QString> title;
    std::optional<QString> body;
    bool operator==(const UniversalRemoteNotification&) const = default;
};
BOOST_DESCRIBE_STRUCT(UniversalRemoteNotification, (), (android, apple, title, body))

struct UniversalRemoteMessage {
    // The data payload, in the order the platform gave it.
    json::object data;
    UniversalRemoteNotification notification;
    bool operator==(const UniversalRemoteMessage&) const = default;
};
BOOST_DESCRIBE_STRUCT(UniversalRemoteMessage, (), (data, notification))

enum class AuthorizationStatus { authorized, denied, notDetermined, provisional };
BOOST_DESCRIBE_ENUM(AuthorizationStatus, authorized, denied, notDetermined, provisional)

enum class AndroidNotificationPriority { minimumPriority, lowPriority, defaultPriority, highPriority, maximumPriority };
BOOST_DESCRIBE_ENUM(AndroidNotificationPriority, minimumPriority, lowPriority, defaultPriority, highPriority,
                    maximumPriority)

struct SimpleNotificationSettings {
    AuthorizationStatus authorizationStatus = AuthorizationStatus::notDetermined;
    bool operator==(const SimpleNotificationSettings&) const = default;
};
BOOST_DESCRIBE_STRUCT(SimpleNotificationSettings, (), (authorizationStatus))

// "AuthorizationStatus.authorized", "AndroidNotificationPriority.highPriority".
QString authorizationStatusText(AuthorizationStatus status);
QString androidNotificationPriorityText(AndroidNotificationPriority priority);

// The data map as "{key: value, key2: value2}" (texts bare, other values in JSON form).
QString messageDataText(const json::object& data);
