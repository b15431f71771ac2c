#pragma once
// The module of the policies and their prolongation: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule policiesModule;
