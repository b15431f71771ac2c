#pragma once
// The travel pages of the route table built so far. Each builder takes the app-wide holders from
// the service locator and makes the page's own holders in the page's scope.

#include "foundation/routing/screen_registry.h"

class Clock;

namespace ProductScreens {
// The clock the travel pages run on: the app's, from the locator.
Clock& appClock();
ScreenBinding confirmationOfPurchase();
// The price page of the draft with the route's id: that draft becomes current, and its price holder
// (made in the page's scope, closed with it) starts its pre-calculation once the page listens.
ScreenBinding preliminaryPrice();
ScreenBinding applicationProcess();
ScreenBinding enteringAnAddress();
// The policyholder form: its holder from the current draft's policyholder, handed on to the travellers.
ScreenBinding insured();
} // namespace ProductScreens
