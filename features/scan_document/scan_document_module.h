#pragma once
// The module of the document scanner: what it registers with the app.

#include "foundation/di/feature_module.h"

extern const FeatureModule scanDocumentModule;
