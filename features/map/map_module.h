#pragma once
// The module of the maps of offices and clinics: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule mapModule;
