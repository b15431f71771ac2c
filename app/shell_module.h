#pragma once
// The module of the app's shell: the root page and its tabs.

#include "foundation/di/feature_module.h"

extern const FeatureModule shellModule;
