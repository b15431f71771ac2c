/*
 * Holds the theme singleton. The iOS look starts from the build platform and can be switched at
 * run time. The divider, input and app bar themes are built anew on each call from fixed colours,
 * ScreenAdaptation's width scaling and AppTextStyle. Factor changes are re-emitted as
 * mainAppThemeDataChanged.
 */
#include "libs/uikit/app_theme.h"

#include "libs/uikit/app_text_style.h"
#include "libs/uikit/screen_adaptation.h"

#include <QJSEngine>

AppTheme::AppTheme(QObject* parent) : QObject(parent) {
#if defined(Q_OS_IOS)
    m_iosLook = true;
#else
    m_iosLook = false;
#endif
    connect(&ScreenAdaptation::instance(), &ScreenAdaptation::factorsChanged, this, &AppTheme::mainAppThemeDataChanged);
}

AppTheme& AppTheme::instance() {
    static auto* t = new AppTheme();
    return *t;
}

AppTheme* AppTheme::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

// Emits only on a real change, so setting the current value triggers no rebinding.
void AppTheme::setIosLook(bool ios) {
    if (ios == m_iosLook) return;
    m_iosLook = ios;
    emit iosLookChanged();
}

AppDividerTheme AppTheme::divider() {
    const auto& s = ScreenAdaptation::instance();
    // The two insets go through s.w, so they follow the width factor; the colour's alpha makes the
    // line partly transparent.
    return {QColor(0xE6, 0xE7, 0xE8, 0x66), 1, s.w(16), s.w(16)};
}

AppInputTheme AppTheme::inputDecoration() {
    const QColor grey(0x9E, 0x9E, 0x9F);
    return {AppTextStyle::body1Regular().withColor(grey), brand(), grey, QColor(0xD1, 0xD3, 0xD4), 1,
            QColor(0x58, 0x59, 0x5B), 2, 4};
}

AppBarTheme AppTheme::appBar() {
    return {QColor(0xF5, 0xF5, 0xF6), AppTextStyle::headline3Medium().withColor(Qt::black)};
}

#include "moc_app_theme.cpp"
