#pragma once
// Route wrapper of the home tab.

#include "foundation/routing/screen_registry.h"

namespace MainPages {
ScreenBinding main();
// The update checks run with the first home page of an app start only; tests start anew.
void resetUpdateChecksForTests();
} // namespace MainPages
