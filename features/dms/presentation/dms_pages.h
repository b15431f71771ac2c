#pragma once
// Route wrappers of the cabinet's pages: each makes its page's glue (and the bills page its own
// holder) over the app-wide cabinet holders from the locator.

#include "foundation/routing/screen_registry.h"

class DmsAuthGlobalCubit;
class DmsLkGlobalCubit;

namespace DmsPages {
ScreenBinding enterToDms();
ScreenBinding lkDms();
ScreenBinding serviceLauncher();
// The policy's details page, a plain page over the two holders.
ScreenBinding profileDetails(DmsLkGlobalCubit& cabinet, DmsAuthGlobalCubit& session);
} // namespace DmsPages
