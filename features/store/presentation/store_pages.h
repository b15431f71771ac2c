#pragma once
// Route wrapper of the buy tab.

#include "app/routing/screen_registry.h"

ScreenBinding storePage();
