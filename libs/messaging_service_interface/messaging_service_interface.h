#pragma once
// What the app needs from a push platform. Implementations convert their messages into the
// universal model.

#include "libs/messaging_service_interface/subscription.h"
#include "libs/messaging_service_interface/universal_remote_message.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

struct NotificationPermissionRequest {
    bool alert = true;
    bool announcement = false;
    bool badge = true;
    bool carPlay = false;
    bool criticalAlert = false;
    bool provisional = false;
    bool sound = true;
    bool operator==(const NotificationPermissionRequest&) const = default;
};

class MessagingServiceInterface {
public:
    using MessageHandler = std::function<void(const UniversalRemoteMessage&)>;
    using TokenHandler = std::function<void(const QString&)>;

    virtual ~MessagingServiceInterface() = default;

    // Starts the platform's messaging app; also what the background handler does.
    virtual QCoro::Task<> initializeApp() = 0;
    virtual QCoro::Task<std::optional<QString>> getToken() = 0;
    virtual QCoro::Task<SimpleNotificationSettings> requestPermission(NotificationPermissionRequest request) = 0;
    virtual QCoro::Task<> setForegroundNotificationPresentationOptions(bool alert, bool badge, bool sound) = 0;
    virtual QCoro::Task<std::optional<UniversalRemoteMessage>> getInitialMessage() = 0;
    // Messages arriving while the app is in the foreground.
    virtual Subscription onMessage(MessageHandler handler) = 0;
    // Messages whose notification the user tapped while the app ran in the background.
    virtual Subscription onMessageOpenedApp(MessageHandler handler) = 0;
    // Token refreshes, each value differing from the one before.
    virtual Subscription getTokenRefreshSubscription(TokenHandler handler) = 0;
    // Registers the handler the platform runs for messages that arrive while the app is not running.
    virtual void registerBackgroundHandler() = 0;
};
