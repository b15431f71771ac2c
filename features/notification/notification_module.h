#pragma once
// The module of the push notifications: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule notificationModule;
