#pragma once
// The module of the debug tools (in builds with them): what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule debugModeModule;
