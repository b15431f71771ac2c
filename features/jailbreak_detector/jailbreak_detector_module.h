#pragma once
// The module of the root detection: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule jailbreakDetectorModule;
