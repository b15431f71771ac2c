#pragma once
// Route wrapper of the stories viewer: one page per story, with its player on the app's clock.

#include "foundation/routing/screen_registry.h"

#include <functional>

class Clock;
class StoriesCubit;

namespace StoriesPages {
ScreenBinding viewer();
// Tests: the clock of the players (null: the system clock) and the holder the system back
// sorts (unset: the app-wide one).
void setClock(Clock* clock);
void setStoriesCubit(std::function<StoriesCubit*()> cubit);
} // namespace StoriesPages
