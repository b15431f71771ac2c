#pragma once
// The module of the app rating: what it plugs into the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule rateAppModule;
