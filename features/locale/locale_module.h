#pragma once
// The module of the language choice: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule localeModule;
