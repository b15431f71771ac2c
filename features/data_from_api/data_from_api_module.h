#pragma once
// The module of the insurer's documents: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule dataFromApiModule;
