/*
 * Each style singleton forwards the screen adaptation's factorsChanged as its own changed signal,
 * so QML bindings re-read the styles with the new factor.
 */
#include "foundation/presentation/theme/feature_text_styles.h"

#include "libs/uikit/screen_adaptation.h"

DMSStyleText::DMSStyleText() {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &DMSStyleText::changed);
}

MainScreenTextStyles::MainScreenTextStyles() {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &MainScreenTextStyles::changed);
}

SupportScreenTextStyles::SupportScreenTextStyles() {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &SupportScreenTextStyles::changed);
}

#include "moc_feature_text_styles.cpp"
