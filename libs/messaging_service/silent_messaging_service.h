#pragma once
// The messaging service of builds without a push platform: no token, no messages, nothing to grant.

#include "libs/messaging_service_interface/messaging_service_interface.h"

class SilentMessagingService : public MessagingServiceInterface {
public:
    QCoro::Task<> initializeApp() override { co_return; }
    QCoro::Task<std::optional<QString>> getToken() override { co_return std::nullopt; }
    QCoro::Task<SimpleNotificationSettings> requestPermission(NotificationPermissionRequest) override {
        co_return SimpleNotificationSettings{AuthorizationStatus::notDetermined};
    }
    QCoro::Task<> setForegroundNotificationPresentationOptions(bool, bool, bool) override { co_return; }
    QCoro::Task<std::optional<UniversalRemoteMessage>> getInitialMessage() override { co_return std::nullopt; }
    Subscription onMessage(MessageHandler handler) override { return m_messages.listen(std::move(handler)); }
    Subscription onMessageOpenedApp(MessageHandler handler) override { return m_opened.listen(std::move(handler)); }
    Subscription getTokenRefreshSubscription(TokenHandler handler) override { return m_tokens.listen(std::move(handler)); }
    void registerBackgroundHandler() override {}

private:
    // Nothing ever adds to these; they only keep the subscriptions well-formed.
    Broadcast<UniversalRemoteMessage> m_messages;
    Broadcast<UniversalRemoteMessage> m_opened;
    Broadcast<QString> m_tokens;
};
