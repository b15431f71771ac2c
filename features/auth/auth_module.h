#pragma once
// The module of the account session and password recovery services: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule authModule;
