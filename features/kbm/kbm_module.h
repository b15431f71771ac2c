#pragma once
// The module of the bonus-malus requests: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule kbmModule;
