#pragma once
// The module of the onboarding pages: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule onboardingModule;
