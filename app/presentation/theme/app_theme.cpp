/*
 * Provides the app-wide theme as one AppTheme object, created on first use and never deleted, and
 * hands that same object to QML with C++ ownership. The iOS look starts from the build platform
 * and can be switched later through setIosLook. The main theme map is rebuilt on every read from
 * the brand colour, fixed greys and ScreenAdaptation's width factor. The screen factors' change
 * signal is forwarded as mainAppThemeDataChanged, so QML bindings read the map again.
 */
#include "app/presentation/theme/app_theme.h"

#include "libs/uikit/app_text_style.h"
#include "libs/uikit/screen_adaptation.h"

#include <QJSEngine>

AppTheme::AppTheme(QObject* parent) : QObject(parent) {
#if defined(Q_OS_IOS)
    m_iosLook = true;
#else
    m_iosLook = false;
#endif
    // Forwarding factorsChanged is what refreshes the divider indents, which scale through s.w(16)
    // and are fixed only when mainAppThemeData is read.
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &AppTheme::mainAppThemeDataChanged);
}

AppTheme& AppTheme::instance() {
    // The static pointer is never deleted, so the object outlives every QML engine that holds it.
    static auto* t = new AppTheme();
    return *t;
}

AppTheme* AppTheme::create(QQmlEngine*, QJSEngine*) {
    // Marking the singleton as C++-owned stops a JS engine from deleting the shared static object
    // when it returns it from create.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void AppTheme::setIosLook(bool ios) {
    // Equal values return early, so iosLookChanged fires only on a real change.
    if (ios == m_iosLook) return;
    m_iosLook = ios;
    emit iosLookChanged();
}

QVariantMap AppTheme::mainAppThemeData() {
    const auto& s = ScreenAdaptation::instance();
    // This grey is the same value as the inactive colour and is used for unselected tab items,
    // label text and the counter.
    const QColor grey(0x9E, 0x9E, 0x9F);
    // The map is built fresh on each call, so the divider indents always reflect the current
    // screen factors.
    return {
        {"colorScheme", QVariantMap{{"primary", brand()}, {"background", QColor(Qt::white)}}},
        {"bottomNavigationBar",
         QVariantMap{{"background", QColor(Qt::white)},
                     {"elevation", 10},
                     {"fixedLayout", true},
                     {"selectedItemColor", brand()},
                     {"unselectedItemColor", grey},
                     {"labelStyle", QVariant::fromValue(AppTextStyle::body3Regular())}}},
        {"divider",
         QVariantMap{{"color", QColor(0xE6, 0xE7, 0xE8, 0x66)},
                     {"thickness", 1},
                     {"indent", s.w(16)},
                     {"endIndent", s.w(16)}}},
        {"inputDecoration",
         QVariantMap{{"labelStyle", QVariant::fromValue(AppTextStyle::body1Regular().withColor(grey))},
                     {"helperColor", brand()},
                     {"counterColor", grey},
                     {"enabledBorder", QColor(0xD1, 0xD3, 0xD4)},
                     {"enabledBorderWidth", 1},
                     {"focusedBorder", QColor(0x58, 0x59, 0x5B)},
                     {"focusedBorderWidth", 2},
                     {"topRadius", 4}}},
        {"appBar",
         QVariantMap{{"background", QColor(0xF5, 0xF5, 0xF6)},
                     {"elevation", 0},
                     {"centerTitle", false},
                     {"titleStyle", QVariant::fromValue(AppTextStyle::headline3Medium().withColor(Qt::black))}}},
        {"floatingActionButton", QVariantMap{{"background", brand()}, {"elevation", 0}}},
    };
}

QVariantMap AppTheme::appExpTileThemeData() {
    // An opened expansion tile draws no divider lines; its accent is black.
    return {{"dividerColor", QColor(Qt::transparent)}, {"secondary", QColor(Qt::black)}};
}

#include "moc_app_theme.cpp"
