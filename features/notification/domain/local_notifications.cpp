/*
 * Defines the app's one notification channel, whose other settings keep the struct's defaults.
 */
#include "features/notification/domain/local_notifications.h"

NotificationChannel NotificationChannel::app() {
    return NotificationChannel{QStringLiteral("Marlevo_Channel"), QStringLiteral("Marlevo"),
                               QStringLiteral("Marlevo App Messages")};
}
