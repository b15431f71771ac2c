#pragma once
// The policy pages of the route table built here: prolongation, the e-mail code of its payment and
// the next payment. Each builder makes the page's own holders in the page's scope (closed with it)
// over a repository from the service locator.

#include "app/routing/screen_registry.h"

class Clock;

namespace PolicyScreens {
// A new prolongation holder starting from the state of the one handed over (which stays as it is),
// repeating at once while the back office calculates, and a payment holder.
ScreenBinding prolong();
ScreenBinding confirmationOfPurchase();
ScreenBinding nextPayment();

// The waits of the repeats (tests run them on virtual time); null: the system clock.
void setClock(Clock* clock);
} // namespace PolicyScreens
