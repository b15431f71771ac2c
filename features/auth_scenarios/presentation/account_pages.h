#pragma once
// Route wrappers of the account screens: they create each page's holders and hand the screen the
// app-wide session.

#include "app/domain/user_entity.h"
#include "app/routing/screen_registry.h"

ScreenBinding loginPage();
ScreenBinding profileDetailsPage();
ScreenBinding morePage();
ScreenBinding recoveryPasswordPage();
ScreenBinding deletePersonalAccountPage();
ScreenBinding registerUserPage();
// The code page that ends a registration, for the user the server registered (a plain page).
ScreenBinding enterCodePage(const UserEntity& user);
// The support page as a plain page: whatever the support route shows in this table.
ScreenBinding supportPage(const ScreenRegistry& screens);
