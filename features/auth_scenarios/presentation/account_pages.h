#pragma once
// Route wrappers of the account screens: they create each page's holders and hand the screen the
// app-wide session.

#include "app/routing/screen_registry.h"

ScreenBinding loginPage();
ScreenBinding profileDetailsPage();
ScreenBinding morePage();
ScreenBinding recoveryPasswordPage();
ScreenBinding deletePersonalAccountPage();
