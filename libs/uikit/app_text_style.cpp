/*
 * Generates every style getter from MARLEVO_TEXT_STYLES; each getter computes TextStyle::scaled
 * afresh on every call. ScreenAdaptation's factorsChanged is re-emitted as stylesChanged, so QML
 * re-reads every style property.
 */
#include "libs/uikit/app_text_style.h"

#include "libs/uikit/screen_adaptation.h"
#include "libs/uikit/ui_kit.h"

#include <QJSEngine>

AppTextStyle::AppTextStyle(QObject* parent) : QObject(parent) {
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &AppTextStyle::stylesChanged);
}

AppTextStyle& AppTextStyle::instance() {
    // Created on first call and never deleted. create marks it C++-owned so the QML engine does
    // not delete the shared object.
    static auto* s = new AppTextStyle();
    return *s;
}

AppTextStyle* AppTextStyle::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString AppTextStyle::fontFamily() { return UiKit::fontFamily(); }

#define MARLEVO_STYLE_DEFINITION(name, size, weight, height) \
    TextStyle AppTextStyle::name() { return TextStyle::scaled(size, weight, height); }
MARLEVO_TEXT_STYLES(MARLEVO_STYLE_DEFINITION)
#undef MARLEVO_STYLE_DEFINITION

#include "moc_app_text_style.cpp"
