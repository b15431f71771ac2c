#pragma once
// The module of the home tab: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule mainModule;
