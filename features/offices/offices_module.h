#pragma once
// The module of the offices' places: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule officesModule;
