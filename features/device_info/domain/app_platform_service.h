/*
 * Gives read-only access to the app's platform kind once it has been decided.
 */
#pragma once

#include "features/device_info/domain/app_platform.h"

class AppPlatformService {
public:
    virtual ~AppPlatformService() = default;
    virtual AppPlatform appPlatform() const = 0;
};
