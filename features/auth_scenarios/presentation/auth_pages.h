#pragma once
// Page builders of the login and registration screens: each page gets its own holder, built on
// the app's accounts repository and session.

#include "foundation/domain/user_entity.h"
#include "foundation/routing/screen_registry.h"

ScreenBinding loginPage();
ScreenBinding registerUserPage();
// The code page that ends a registration, for the user the server registered (a plain page).
ScreenBinding enterCodePage(const UserEntity& user);
class AccountPageTools;
class QObject;
// The registration's tools, owned by `parent`: the code page once registered, the support page.
AccountPageTools* registrationTools(QObject* parent);
