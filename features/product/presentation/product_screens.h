#pragma once
// The travel pages of the route table built so far. Each builder takes the app-wide holders from
// the service locator and makes the page's own holders in the page's scope.

#include "app/routing/screen_registry.h"

namespace ProductScreens {
ScreenBinding confirmationOfPurchase();
} // namespace ProductScreens
