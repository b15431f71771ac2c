#pragma once
// Route wrapper of the profile details: the page's holder loads the profile at once.

#include "foundation/routing/screen_registry.h"

ScreenBinding profileDetailsPage();
