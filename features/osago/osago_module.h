#pragma once
// The module of the OSAGO purchase: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule osagoModule;

// Makes the helpers QML and the links call (the kit, the draft actions, the buy sheet, the exit dialog) the ones over the app's services, asked
// for at each use. Registering the services does it; a test that registers its own services calls it.
void installOSAGOHelpers();
