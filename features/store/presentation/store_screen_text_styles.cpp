/*
 * Relays the screen adaptation's factorsChanged as changed, so QML rereads the text styles.
 */
#include "features/store/presentation/store_screen_text_styles.h"

#include "libs/uikit/screen_adaptation.h"

StoreScreenTextStyles::StoreScreenTextStyles() {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &StoreScreenTextStyles::changed);
}

#include "moc_store_screen_text_styles.cpp"
