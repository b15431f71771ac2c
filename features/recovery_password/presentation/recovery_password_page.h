#pragma once
// Route wrapper of the password recovery.

#include "foundation/routing/screen_registry.h"

ScreenBinding recoveryPasswordPage();
