#pragma once
// The pages of the OSAGO checkout flow for the route table: the timeline, the policy period, the
// document photos and the e-mail code. Each builder takes the app-wide holders from the service
// locator and makes the page's own logic object in the page's scope.

#include "app/routing/screen_registry.h"

class Clock;

namespace OSAGOFlowScreens {
ScreenBinding timeline();
ScreenBinding policyParameters();
ScreenBinding attachPhoto();
ScreenBinding confirmationOfPurchase();
// The OSAGO error page the timeline opens for back-office errors it cannot explain.
ScreenBinding error();

// "Today" of the timeline and the policy period (tests run them on virtual time); null: the system clock.
void setClock(Clock* clock);
} // namespace OSAGOFlowScreens
