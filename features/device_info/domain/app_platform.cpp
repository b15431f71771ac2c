/*
 * Maps each platform kind to its lowercase store-type string.
 */
#include "features/device_info/domain/app_platform.h"

QString storeType(AppPlatform platform) {
    switch (platform) {
    case AppPlatform::ios: return QStringLiteral("ios");
    case AppPlatform::android: return QStringLiteral("android");
    case AppPlatform::huawei: return QStringLiteral("huawei");
    case AppPlatform::aurora: return QStringLiteral("aurora");
    }
    // Reached only for a value outside the four enumerators; such a value reads as aurora.
    return QStringLiteral("aurora");
}
