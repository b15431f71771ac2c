/*
 * Creates the text-style singleton and one cached getter per style, generated from the
 * MARLEVO_OSAGO_TEXT_STYLES list.
 */
#include "features/osago/presentation/widgets/osago_text_styles.h"

#include <QJSEngine>

OSAGOTextStyles& OSAGOTextStyles::instance() {
    // The object is allocated once and never deleted, so it outlives every QML engine.
    static auto* s = new OSAGOTextStyles();
    return *s;
}

OSAGOTextStyles* OSAGOTextStyles::create(QQmlEngine*, QJSEngine*) {
    // C++ ownership keeps the QML engine from deleting the shared object.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

// Each getter builds its style in a function-local static on the first call. An ARGB of 0 becomes
// an invalid QColor, meaning no colour, rather than transparent black.
#define MARLEVO_OSAGO_STYLE_DEFINITION(name, size, weight, height, argb)                                      \
    TextStyle OSAGOTextStyles::name() {                                                                       \
        static const TextStyle style = TextStyle::scaled(size, weight, height,                                \
                                                         (argb) == 0 ? QColor() : QColor::fromRgba(argb));   \
        return style;                                                                                         \
    }
MARLEVO_OSAGO_TEXT_STYLES(MARLEVO_OSAGO_STYLE_DEFINITION)
#undef MARLEVO_OSAGO_STYLE_DEFINITION

#include "moc_osago_text_styles.cpp"
