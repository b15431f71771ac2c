#pragma once
// The module of password recovery: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule recoveryPasswordModule;
