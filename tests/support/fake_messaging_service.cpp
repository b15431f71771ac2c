/*
 * Implements FakeMessagingService's platform calls. Each one appends its name to calls in order.
 * The asynchronous ones keep any argument the test checks, suspend on answerLater, then throw when
 * their fail flag is set or return a copy of the arranged value. The subscription calls hand their
 * handlers to the three Broadcast channels that deliver, openFromBackground and refreshToken feed.
 */
#include "tests/support/fake_messaging_service.h"

#include "tests/support/answer_later.h"

#include <stdexcept>

void FakeMessagingService::refreshToken(const QString& value) {
    // A refresh equal to the previous one is dropped: refreshToken("a"), refreshToken("a"),
    // refreshToken("b") reaches listeners as "a" then "b". The first refresh always passes,
    // because m_lastRefresh starts empty.
    if (m_lastRefresh == value) return;
    m_lastRefresh = value;
    m_tokens.add(value);
}

QCoro::Task<> FakeMessagingService::initializeApp() {
    calls << QStringLiteral("initializeApp");
    co_await test_support::answerLater();
    if (failInitializeApp) throw std::runtime_error("messaging app failed");
}

QCoro::Task<std::optional<QString>> FakeMessagingService::getToken() {
    calls << QStringLiteral("getToken");
    co_await test_support::answerLater();
    if (failGetToken) throw std::runtime_error("no token");
    co_return std::optional<QString>(token); // a copy: QCoro moves from a returned lvalue
}

QCoro::Task<SimpleNotificationSettings> FakeMessagingService::requestPermission(NotificationPermissionRequest request) {
    calls << QStringLiteral("requestPermission");
    // Kept before the failure check, so a test can inspect the request even when the permission
    // call throws.
    lastPermissionRequest = request;
    co_await test_support::answerLater();
    if (failPermission) throw std::runtime_error("permission refused");
    co_return SimpleNotificationSettings(permission);
}

QCoro::Task<> FakeMessagingService::setForegroundNotificationPresentationOptions(bool alert, bool badge, bool sound) {
    calls << QStringLiteral("setForegroundNotificationPresentationOptions");
    // Stored before suspending; the options are recorded even if the caller never resumes.
    presentationOptions = PresentationOptions{alert, badge, sound};
    co_await test_support::answerLater();
}

QCoro::Task<std::optional<UniversalRemoteMessage>> FakeMessagingService::getInitialMessage() {
    calls << QStringLiteral("getInitialMessage");
    co_await test_support::answerLater();
    if (failInitialMessage) throw std::runtime_error("initial message failed");
    co_return std::optional<UniversalRemoteMessage>(initialMessage);
}

Subscription FakeMessagingService::onMessage(MessageHandler handler) {
    calls << QStringLiteral("onMessage");
    return m_messages.listen(std::move(handler));
}

Subscription FakeMessagingService::onMessageOpenedApp(MessageHandler handler) {
    calls << QStringLiteral("onMessageOpenedApp");
    return m_opened.listen(std::move(handler));
}

Subscription FakeMessagingService::getTokenRefreshSubscription(TokenHandler handler) {
    calls << QStringLiteral("getTokenRefreshSubscription");
    return m_tokens.listen(std::move(handler));
}
