#pragma once
// Page builders of the More tab and the account deletion; the support page as a plain page.

#include "foundation/routing/screen_registry.h"

ScreenBinding morePage();
ScreenBinding deletePersonalAccountPage();
// The support page as a plain page: whatever the support route shows in this table.
ScreenBinding supportPage(const ScreenRegistry& screens);
