/*
 * Registers the notification feature with the service locator. NotificationService is registered
 * as a lazy singleton. It is wired to the desktop notifier, a picture downloader under the app's
 * local data directory, and the debug-tools token sink. The API and the repository are registered
 * as factories, so the service gets a new repository for each token update and each repository
 * gets a new API.
 */
#include "features/notification/notification_module.h"

#include "features/debug_mode/domain/test_cubit.h"
#include "features/device_info/domain/device_info_service.h"
#include "features/notification/data/desktop_local_notifications.h"
#include "features/notification/data/notification_network_repository.h"
#include "features/notification/data/notifications_api.h"
#include "features/notification/data/push_picture_downloader.h"
#include "features/notification/domain/notification_repository.h"
#include "features/notification/domain/notification_service.h"
#include "foundation/data/network/dio_container.h"
#include "foundation/di/service_locator.h"
#include "libs/messaging_service/messaging_service.h"
#include "libs/talker_service/talker_service.h"

#include <QStandardPaths>

namespace {
// The push token of the push set-up goes to the debug tools, which exist only in builds with them.
NotificationService::PushTokenSink debugToolsPushTokenSink() {
#ifdef MARLEVO_DEBUG_TOOLS
    // The lookup happens at each call, so nothing is saved when the debug tools were never
    // registered.
    return [](const QString& token) {
        if (locator().isRegistered<TestCubit>()) locator().ref<TestCubit>().savePushToken(token);
    };
#else
    // Returns an empty function, which NotificationService checks before calling.
    return {};
#endif
}

void registerServices(ServiceLocator& l, const ModuleSetup&) {
    // Runs on the first request, so the pictures path, the notifier, the downloader and the talker
    // are all resolved at that moment.
    l.registerLazySingleton<NotificationService>([] {
        const QString pictures =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/push_pictures");
        return std::make_shared<NotificationService>(
            MessagingService::instance(), [] { return locator().get<NotificationRepository>(); },
            std::make_shared<DesktopLocalNotifications>(), std::make_shared<PushPictureDownloader>(pictures),
            debugToolsPushTokenSink(), &locator().ref<TalkerService>());
    });
    l.registerFactory<NotificationsApi>([] { return std::make_shared<NotificationsApi>(locator().ref<DioContainer>()); });
    // The explicit return type converts the concrete repository to the interface that the factory
    // is registered under.
    l.registerFactory<NotificationRepository>([]() -> std::shared_ptr<NotificationRepository> {
        return std::make_shared<NotificationNetworkRepository>(locator().get<NotificationsApi>(),
                                                               locator().get<DeviceInfoService>());
    });
}
} // namespace

const FeatureModule notificationModule{
    .name = "notification",
    .registerServices = registerServices,
};
