#pragma once
// A push platform driven by the test: set the token, the permission answer and the initial
// message, make steps fail, deliver foreground or tapped messages and refresh the token.

#include "libs/messaging_service_interface/messaging_service_interface.h"

#include <QStringList>

class FakeMessagingService : public MessagingServiceInterface {
public:
    // Arranging
    std::optional<QString> token;
    SimpleNotificationSettings permission{AuthorizationStatus::authorized};
    std::optional<UniversalRemoteMessage> initialMessage;
    bool failInitializeApp = false;
    bool failGetToken = false;
    bool failPermission = false;
    bool failInitialMessage = false;

    // Driving
    void deliver(const UniversalRemoteMessage& message) { m_messages.add(message); }
    void openFromBackground(const UniversalRemoteMessage& message) { m_opened.add(message); }
    // Passes the value on as the platform would (a repeat of the previous refresh is dropped).
    void refreshToken(const QString& value);

    // Checking: the calls in order ("initializeApp", "getToken", ...).
    QStringList calls;
    std::optional<NotificationPermissionRequest> lastPermissionRequest;
    struct PresentationOptions {
        bool alert = false;
        bool badge = false;
        bool sound = false;
    };
    std::optional<PresentationOptions> presentationOptions;
    int messageListeners() const { return m_messages.listenerCount(); }
    int openedListeners() const { return m_opened.listenerCount(); }
    int tokenListeners() const { return m_tokens.listenerCount(); }

    QCoro::Task<> initializeApp() override;
    QCoro::Task<std::optional<QString>> getToken() override;
    QCoro::Task<SimpleNotificationSettings> requestPermission(NotificationPermissionRequest request) override;
    QCoro::Task<> setForegroundNotificationPresentationOptions(bool alert, bool badge, bool sound) override;
    QCoro::Task<std::optional<UniversalRemoteMessage>> getInitialMessage() override;
    Subscription onMessage(MessageHandler handler) override;
    Subscription onMessageOpenedApp(MessageHandler handler) override;
    Subscription getTokenRefreshSubscription(TokenHandler handler) override;
    void registerBackgroundHandler() override { calls << QStringLiteral("registerBackgroundHandler"); }

private:
    Broadcast<UniversalRemoteMessage> m_messages;
    Broadcast<UniversalRemoteMessage> m_opened;
    Broadcast<QString> m_tokens;
    std::optional<QString> m_lastRefresh;
};
