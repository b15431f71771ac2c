#pragma once
// The trip steps in the route table. Each builder makes the step's holder in the page's scope from
// the current draft's step state (or the step's default), starts its loading and hands the screen
// the holder and its button.

#include "foundation/routing/screen_registry.h"

namespace ProductStepScreens {
ScreenBinding countrySelection();
ScreenBinding travelDates();
ScreenBinding purposeOfTheTrip();
ScreenBinding sumInsured();
ScreenBinding insuranceProgram();
ScreenBinding numberAndAgeOfLampoon();
ScreenBinding programs();
ScreenBinding travelers();
ScreenBinding traveler();
} // namespace ProductStepScreens
