/*
 * Holds one application-wide window size and turns it into scaling factors for QML against a 375 x
 * 812 design. Every size change goes through setScreenSize, which falls back to the design size
 * and emits factorsChanged only when the size really changes.
 */
#include "libs/uikit/screen_adaptation.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QQuickWindow>
#include <QScreen>

ScreenAdaptation::ScreenAdaptation(QObject* parent) : QObject(parent) {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    // Phones run full screen: the screen is known before the first page is built.
    if (auto* screen = QGuiApplication::primaryScreen()) setScreenSize(screen->availableSize());
#endif
}

ScreenAdaptation& ScreenAdaptation::instance() {
    static auto* s = new ScreenAdaptation(); // shared with QML for the whole run
    return *s;
}

ScreenAdaptation* ScreenAdaptation::create(QQmlEngine*, QJSEngine*) {
    // C++ ownership keeps the QML engine from deleting the shared instance it is handed.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void ScreenAdaptation::setScreenSize(QSizeF size) {
    // For example 0 x 600 counts as 375 x 812, giving factors of 1.
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0) size = QSizeF(kDesignWidth, kDesignHeight);
    if (size == m_size) return;
    m_size = size;
    emit factorsChanged();
}

void ScreenAdaptation::trackWindow(QQuickWindow* window) {
    if (m_window == window) return;
    // Old connections are cut first, so only the newest window drives the size.
    disconnect(m_widthConn);
    disconnect(m_heightConn);
    m_window = window;
    if (!window) return;
    auto update = [this] {
        if (m_window) setScreenSize(QSizeF(m_window->width(), m_window->height()));
    };
    m_widthConn = connect(window, &QWindow::widthChanged, this, update);
    m_heightConn = connect(window, &QWindow::heightChanged, this, update);
    // Syncs once now, since the signals fire only on later changes.
    update();
}

void ScreenAdaptation::setTopInset(qreal v) {
    if (qFuzzyCompare(v + 1, m_topInset + 1)) return;
    m_topInset = v;
    emit topInsetChanged();
}

#include "moc_screen_adaptation.cpp"
