/*
 * Re-emits changed whenever the screen adaptation factors change, so bindings re-read both styles.
 */
#include "features/onboarding/presentation/on_boarding_text_styles.h"

#include "libs/uikit/screen_adaptation.h"

OnBoardingTextStyles::OnBoardingTextStyles() {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &OnBoardingTextStyles::changed);
}

#include "moc_on_boarding_text_styles.cpp"
