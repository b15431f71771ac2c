/*
 * Re-emits changed whenever the screen's scaling factors change, so QML rereads both heading
 * styles.
 */
#include "features/auth_scenarios/presentation/register_user_text_styles.h"

#include "libs/uikit/screen_adaptation.h"

RegisterUserTextStyles::RegisterUserTextStyles() {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &RegisterUserTextStyles::changed);
}

#include "moc_register_user_text_styles.cpp"
