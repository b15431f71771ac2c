/*
 * Makes the update dialogs' text styles re-read whenever the screen's scaling factors change.
 */
#include "features/app_update/presentation/app_update_text_style.h"

#include "libs/uikit/screen_adaptation.h"

AppUpdateTextStyle::AppUpdateTextStyle() {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &AppUpdateTextStyle::changed);
}

#include "moc_app_update_text_style.cpp"
