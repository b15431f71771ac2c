#pragma once
// The module of the platform service (started asynchronously) and the device's information: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule deviceInfoModule;
