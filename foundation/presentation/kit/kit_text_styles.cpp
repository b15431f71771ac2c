/*
 * Builds the singleton QML reads the kit's text styles from, and one static getter per listed
 * style that makes its TextStyle on first call and returns that same value on every later call.
 */
#include "foundation/presentation/kit/kit_text_styles.h"

#include <QJSEngine>

KitTextStyles& KitTextStyles::instance() {
    static auto* s = new KitTextStyles();
    return *s;
}

KitTextStyles* KitTextStyles::create(QQmlEngine*, QJSEngine*) {
    // C++ ownership keeps the QML engine from deleting the shared instance it is handed.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

// An ARGB of 0 gives an invalid QColor, so such a style sets no colour of its own.
#define MARLEVO_KIT_STYLE_DEFINITION(name, size, weight, height, argb)                                        \
    TextStyle KitTextStyles::name() {                                                                         \
        static const TextStyle style = TextStyle::scaled(size, weight, height,                                \
                                                         (argb) == 0 ? QColor() : QColor::fromRgba(argb));   \
        return style;                                                                                         \
    }
MARLEVO_KIT_TEXT_STYLES(MARLEVO_KIT_STYLE_DEFINITION)
#undef MARLEVO_KIT_STYLE_DEFINITION

#include "moc_kit_text_styles.cpp"
