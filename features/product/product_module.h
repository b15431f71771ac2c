#pragma once
// The module of the travel purchase: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule productModule;

// Makes the helpers QML and the links call (the entry sheet, the draft cards' actions) the ones over the app's services, asked
// for at each use. Registering the services does it; a test that registers its own services calls it.
void installProductHelpers();
