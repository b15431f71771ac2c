#pragma once
// Route wrapper of the password recovery.

#include "app/routing/screen_registry.h"

ScreenBinding recoveryPasswordPage();
