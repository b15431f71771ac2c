#pragma once
// The module of the store tab: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule storeModule;
