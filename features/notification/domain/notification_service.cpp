#include "features/notification/domain/notification_service.h"

#include "foundation/environment/app_platform_profile.h"
#include "libs/talker_service/talker_service.h"

#include <QRandomGenerator>

#include <climits>
#include <exception>

NotificationService::NotificationService(std::shared_ptr<MessagingServiceInterface> messaging,
                                         RepositoryProvider repositories, std::shared_ptr<LocalNotifications> local,
                                         std::shared_ptr<PushPictureSource> pictures, PushTokenSink savePushToken,
                                         TalkerService* talker)
    : m_messaging(std::move(messaging)), m_repositories(std::move(repositories)),
      m_savePushToken(std::move(savePushToken)),
      m_shared(std::make_shared<Shared>(Shared{std::move(local), std::move(pictures), talker})) {}

NotificationPermissionRequest NotificationService::permissionRequest() {
    return NotificationPermissionRequest{}; // alert, badge and sound on; the other four off
}

void NotificationService::log(const QString& text) const {
    if (m_shared->talker) m_shared->talker->addInfoLog(text);
}

QCoro::Task<> NotificationService::setup() {
    std::exception_ptr firstError;
    auto remember = [&firstError](std::exception_ptr e) {
        if (!firstError) firstError = e;
    };

    // 1. The messaging platform.
    try {
        auto task = m_messaging->initializeApp();
        co_await task;
    } catch (...) {
        remember(std::current_exception());
    }

    // 2. The push token.
    std::optional<QString> token;
    try {
        auto task = m_messaging->getToken();
        token = co_await task;
    } catch (...) {
        remember(std::current_exception());
    }
    *m_currentToken = token;

    // 3. The debug tools keep it for a test push.
    if (m_savePushToken) m_savePushToken(token.value_or(QString()));

    // 4. The platform's way of presenting messages.
    try {
        if (AppPlatformProfile::isAndroid()) {
            auto task = m_shared->local->createChannel(NotificationChannel::app());
            co_await task;
        } else if (AppPlatformProfile::isIos()) {
            auto task = m_messaging->setForegroundNotificationPresentationOptions(true, true, true);
            co_await task;
        }
    } catch (...) {
        remember(std::current_exception());
    }

    // 5. Permission.
    try {
        auto task = requestPermission();
        co_await task;
    } catch (...) {
        remember(std::current_exception());
    }

    // 6. Messages that arrive while the app is not running.
    try {
        m_messaging->registerBackgroundHandler();
    } catch (...) {
        remember(std::current_exception());
    }

    // 7. A tapped notification only brings the app to the front: the platform has shown it
    // already, so it is not posted again.
    m_subscriptions.push_back(m_messaging->onMessageOpenedApp([talker = m_shared->talker](const UniversalRemoteMessage&) {
        if (talker) talker->addInfoLog(QStringLiteral("Push message opened the app"));
    }));

    // 8. Foreground messages: only Android needs a local notification (iOS presents them itself).
    auto shared = m_shared;
    m_subscriptions.push_back(m_messaging->onMessage([shared](const UniversalRemoteMessage& message) {
        if (AppPlatformProfile::isAndroid()) showAndReport(shared, message);
    }));

    // 9. The message that launched the app has been shown by the platform already.
    try {
        auto task = getInitialMessage();
        const auto initial = co_await task;
        if (initial) log(QStringLiteral("The app was started by a push message"));
    } catch (...) {
        remember(std::current_exception());
    }

    // 10. Register the token with the server, not waited for.
    onTokenUpdate(token);

    // 11. Later tokens.
    m_subscriptions.push_back(m_messaging->getTokenRefreshSubscription([this](const QString& t) { handleRefresh(t); }));

    if (firstError) std::rethrow_exception(firstError);
}

void NotificationService::handleRefresh(const QString& token) {
    // Only a token that differs from the current one goes to the server.
    if (*m_currentToken == token) return;
    *m_currentToken = token;
    onTokenUpdate(token);
}

QCoro::Task<> NotificationService::onTokenUpdate(std::optional<QString> token) {
    if (!token || token->isEmpty()) co_return;
    try {
        auto repository = m_repositories ? m_repositories() : nullptr;
        if (!repository) co_return;
        auto task = repository->attachPushToken(*token);
        co_await task;
    } catch (...) {
    }
}

QCoro::Task<> NotificationService::onMessage(std::optional<UniversalRemoteMessage> message) {
    if (!message) co_return;
    auto task = showLocalNotification(m_shared, std::move(*message));
    co_await task;
}

QCoro::Task<SimpleNotificationSettings> NotificationService::requestPermission() {
    auto task = m_messaging->requestPermission(permissionRequest());
    co_return co_await task;
}

QCoro::Task<std::optional<UniversalRemoteMessage>> NotificationService::getInitialMessage() {
    auto task = m_messaging->getInitialMessage();
    co_return co_await task;
}

QCoro::Task<> NotificationService::showAndReport(std::shared_ptr<Shared> shared, UniversalRemoteMessage message) {
    QString failure;
    try {
        auto task = showLocalNotification(shared, std::move(message));
        co_await task;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!failure.isEmpty() && shared->talker)
        shared->talker->addInfoLog(QStringLiteral("Local notification not shown: ") + failure);
}

QCoro::Task<> NotificationService::showLocalNotification(std::shared_ptr<Shared> shared,
                                                         UniversalRemoteMessage message) {
    std::optional<QString> imageUrl;
    if (AppPlatformProfile::isAndroid()) imageUrl = message.notification.android.imageUrl;
    else if (AppPlatformProfile::isIos()) imageUrl = message.notification.apple.imageUrl;

    // A picture that cannot be had leaves the notification without it.
    std::optional<QString> picture;
    if (imageUrl && !imageUrl->isEmpty() && shared->pictures) {
        try {
            auto task = shared->pictures->download(*imageUrl);
            picture = co_await task;
        } catch (...) {
            picture.reset();
        }
    }

    try {
        auto init = shared->local->initialize(QString::fromLatin1(defaultIcon));
        co_await init;
    } catch (...) {
        // Platforms without these settings refuse the initialisation; showing still works.
    }

    LocalNotificationRequest request;
    request.id = int(QRandomGenerator::global()->bounded(1, INT_MAX));
    request.title = message.notification.title;
    request.body = message.notification.body;
    request.smallIcon = message.notification.android.smallIcon;
    if (picture) {
        request.bigPicturePath = picture;
        request.largeIconPath = *picture;
    }
    request.payload = messageDataText(message.data);
    auto show = shared->local->show(std::move(request));
    co_await show;
}
