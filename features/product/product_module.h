#pragma once
// The module of the travel purchase: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule productModule;
