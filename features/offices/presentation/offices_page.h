#pragma once
// The route wrapper of the offices' map: the offices' chips and places on the generic map page.

#include "foundation/routing/screen_registry.h"

ScreenBinding officesPage();
