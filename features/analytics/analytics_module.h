#pragma once
// The module of the analytics service: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule analyticsModule;
