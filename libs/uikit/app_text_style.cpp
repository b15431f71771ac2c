#include "libs/uikit/app_text_style.h"

#include "libs/uikit/ui_kit.h"

#include <QJSEngine>

AppTextStyle& AppTextStyle::instance() {
    static auto* s = new AppTextStyle();
    return *s;
}

AppTextStyle* AppTextStyle::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QString AppTextStyle::fontFamily() { return UiKit::fontFamily(); }

#define MARLEVO_STYLE_DEFINITION(name, size, weight, height) \
    TextStyle AppTextStyle::name() {                          \
        static const TextStyle style = TextStyle::scaled(size, weight, height); \
        return style;                                         \
    }
MARLEVO_TEXT_STYLES(MARLEVO_STYLE_DEFINITION)
#undef MARLEVO_STYLE_DEFINITION

#include "moc_app_text_style.cpp"
