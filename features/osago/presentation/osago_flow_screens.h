#pragma once
// The pages of the OSAGO flow for the route table: the vehicle steps and the vehicle document, the
// insured person and the owner with their pickers, the timeline, the policy period, the document photos and the e-mail code. Each builder takes the
// app-wide holders from the service locator and makes the page's own logic object in the page's
// scope.

#include "foundation/routing/screen_registry.h"

class Clock;

namespace OSAGOFlowScreens {
// The vehicle chain. The category page makes the chain's holder; the later pages take it as their
// argument and fail to open when it is gone.
ScreenBinding vehicleCategory();
ScreenBinding carModel();
ScreenBinding automobileModel();
ScreenBinding yearOfIssue();
ScreenBinding vehicleProperties();
ScreenBinding purposeUsingVehicle();
ScreenBinding vehicleInformation();
ScreenBinding timeline();
ScreenBinding policyParameters();
ScreenBinding attachPhoto();
ScreenBinding confirmationOfPurchase();
// The drivers step makes its holder from the draft's drivers part; the driver form works on the
// holder the list hands over, or, opened from the timeline, on its own one made from the part
// handed over.
ScreenBinding drivers();
ScreenBinding driverDetail();
// The insured person's and the owner's steps, each with its page's holder and scanner.
ScreenBinding insured();
ScreenBinding owner();
// The address and citizenship pickers the person steps open.
ScreenBinding address();
ScreenBinding citizenship();
// The OSAGO error page the timeline opens for back-office errors it cannot explain.
ScreenBinding error();

// "Today" of the timeline, the policy period, the year list and the vehicle document (tests run them on virtual time); null: the system clock.
void setClock(Clock* clock);
} // namespace OSAGOFlowScreens
