#pragma once
// The module of sign-up and login: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule authScenariosModule;
