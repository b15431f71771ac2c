/*
 * Re-emits the screen's factor changes as this singleton's changed signal, so QML bindings read
 * the styles again.
 */
#include "features/about/presentation/sos_screen_text_styles.h"

#include "libs/uikit/screen_adaptation.h"

SosScreenTextStyles::SosScreenTextStyles() {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &SosScreenTextStyles::changed);
}

#include "moc_sos_screen_text_styles.cpp"
