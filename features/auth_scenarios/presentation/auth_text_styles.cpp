/*
 * Re-announces every style to QML whenever the screen-adaptation factors change.
 */
#include "features/auth_scenarios/presentation/auth_text_styles.h"

#include "libs/uikit/screen_adaptation.h"

AuthTextStyles::AuthTextStyles() {
    // The connection ends with this object, because the receiver is this.
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &AuthTextStyles::changed);
}

#include "moc_auth_text_styles.cpp"
