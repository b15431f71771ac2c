/*
 * Exposes ScreenAdaptation's four factors to QML. Each getter reads the shared instance on every
 * call, and factorsChanged is forwarded as changed, so bindings re-read all four factors.
 */
#include "libs/uikit/app_scale.h"

#include "libs/uikit/screen_adaptation.h"

AppScale::AppScale(QObject* parent) : QObject(parent) {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &AppScale::changed);
}

qreal AppScale::widthFactor() const { return ScreenAdaptation::instance().widthFactor(); }
qreal AppScale::heightFactor() const { return ScreenAdaptation::instance().heightFactor(); }
qreal AppScale::textFactor() const { return ScreenAdaptation::instance().textFactor(); }
qreal AppScale::radiusFactor() const { return ScreenAdaptation::instance().radiusFactor(); }

#include "moc_app_scale.cpp"
