#pragma once
// The module of the mortgage purchase and its calculator: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule mortgageModule;
