/*
 * Makes the style singleton emit its one change signal whenever the screen adaptation's factors
 * change, so QML re-reads every style.
 */
#include "features/map/presentation/map_text_styles.h"

#include "libs/uikit/screen_adaptation.h"

MapTextStyles::MapTextStyles() {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &MapTextStyles::changed);
}

#include "moc_map_text_styles.cpp"
