#pragma once
// Route wrappers of the About and SOS pages.

#include "foundation/routing/screen_registry.h"

namespace AboutPages {
ScreenBinding about();
ScreenBinding sos();
} // namespace AboutPages
