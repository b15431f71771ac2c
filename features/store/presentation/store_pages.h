#pragma once
// Route wrapper of the buy tab.

#include "foundation/routing/screen_registry.h"

class StackRouter;

ScreenBinding storePage();
// Pushes the store as a new page on `router` (the home offer card, the drafts tile's buy button).
void openStorePage(StackRouter& router);
