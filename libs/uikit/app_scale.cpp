#include "libs/uikit/app_scale.h"

#include "libs/uikit/screen_adaptation.h"

#include <QJSEngine>

AppScale::AppScale(QJSEngine* js, QObject* parent) : QObject(parent), m_js(js) {
    m_factory = m_js->evaluate(QStringLiteral("(function (f) { return function (v) { return v * f } })"));
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, [this] {
        rebuild();
        emit changed();
    });
    rebuild();
}

qreal AppScale::widthFactor() const { return ScreenAdaptation::instance().widthFactor(); }
qreal AppScale::heightFactor() const { return ScreenAdaptation::instance().heightFactor(); }
qreal AppScale::textFactor() const { return ScreenAdaptation::instance().textFactor(); }
qreal AppScale::radiusFactor() const { return ScreenAdaptation::instance().radiusFactor(); }

void AppScale::rebuild() {
    m_w = m_factory.call({widthFactor()});
    m_h = m_factory.call({heightFactor()});
    m_sp = m_factory.call({textFactor()});
    m_r = m_factory.call({radiusFactor()});
}

#include "moc_app_scale.cpp"
