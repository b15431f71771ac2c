#pragma once
// The module of the check for a newer version: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule appUpdateModule;
