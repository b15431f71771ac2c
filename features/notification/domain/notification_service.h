#pragma once
// Push set-up and showing push messages as local notifications.
//
// The set-up steps are independent: a failing step (no token, a refused permission, no initial
// message) is remembered, the remaining steps still run (so the token-refresh subscription is
// always made), and setup() then fails with the first error so start-up can log it.

#include "features/notification/domain/local_notifications.h"
#include "features/notification/domain/notification_repository.h"
#include "features/notification/domain/push_picture_source.h"
#include "libs/messaging_service_interface/messaging_service_interface.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TalkerService;

class NotificationService {
public:
    // The repository is taken anew for every token update (a factory of the locator).
    using RepositoryProvider = std::function<std::shared_ptr<NotificationRepository>()>;
    // Hands the push token of the set-up to the debug tools ("" when there is none).
    using PushTokenSink = std::function<void(const QString&)>;

    static constexpr const char* defaultIcon = "@drawable/notification_icon";

    NotificationService(std::shared_ptr<MessagingServiceInterface> messaging, RepositoryProvider repositories,
                        std::shared_ptr<LocalNotifications> local, std::shared_ptr<PushPictureSource> pictures,
                        PushTokenSink savePushToken, TalkerService* talker = nullptr);
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    QCoro::Task<> setup();
    // Sends a present, non-empty token to the server; never fails.
    QCoro::Task<> onTokenUpdate(std::optional<QString> token);
    // Shows the message as a local notification (nothing for no message).
    QCoro::Task<> onMessage(std::optional<UniversalRemoteMessage> message);
    QCoro::Task<SimpleNotificationSettings> requestPermission();
    QCoro::Task<std::optional<UniversalRemoteMessage>> getInitialMessage();

    static NotificationPermissionRequest permissionRequest();
    // The token last obtained or refreshed.
    const std::optional<QString>& currentToken() const { return *m_currentToken; }

private:
    // Everything the listeners need, shared so that a running notification outlives nothing it uses.
    struct Shared {
        std::shared_ptr<LocalNotifications> local;
        std::shared_ptr<PushPictureSource> pictures;
        TalkerService* talker = nullptr;
    };
    static QCoro::Task<> showLocalNotification(std::shared_ptr<Shared> shared, UniversalRemoteMessage message);
    static QCoro::Task<> showAndReport(std::shared_ptr<Shared> shared, UniversalRemoteMessage message);
    void log(const QString& text) const;
    void handleRefresh(const QString& token);

    std::shared_ptr<MessagingServiceInterface> m_messaging;
    RepositoryProvider m_repositories;
    PushTokenSink m_savePushToken;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<std::optional<QString>> m_currentToken = std::make_shared<std::optional<QString>>();
    std::vector<Subscription> m_subscriptions;
};
