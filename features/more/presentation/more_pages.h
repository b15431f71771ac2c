#pragma once
// Page builders of the More tab and the account deletion.

#include "foundation/routing/screen_registry.h"

class AccountPageTools;
class QObject;

ScreenBinding morePage();
ScreenBinding deletePersonalAccountPage();
// The More tab's tools over the app's profile repository and session, owned by `parent`: the
// profile card's holder, the account deletion and the About page.
AccountPageTools* moreTools(QObject* parent);
