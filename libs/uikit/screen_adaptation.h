#pragma once
// Sizes in the screens are given in units of a 375 x 812 design and scaled to the window at
// run time. C++ feeds the window size in; QML reads the factors (AppScale wraps them in functions
// so that bindings follow a change of the window size).

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include <QQuickWindow>

class ScreenAdaptation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal widthFactor READ widthFactor NOTIFY factorsChanged)
    Q_PROPERTY(qreal heightFactor READ heightFactor NOTIFY factorsChanged)
    Q_PROPERTY(qreal textFactor READ textFactor NOTIFY factorsChanged)
    Q_PROPERTY(qreal radiusFactor READ radiusFactor NOTIFY factorsChanged)
    Q_PROPERTY(QSizeF screenSize READ screenSize NOTIFY factorsChanged)
    Q_PROPERTY(qreal topInset READ topInset WRITE setTopInset NOTIFY topInsetChanged)
public:
    static constexpr qreal kDesignWidth = 375;
    static constexpr qreal kDesignHeight = 812;

    static ScreenAdaptation& instance();
    static ScreenAdaptation* create(QQmlEngine*, QJSEngine*);

    // A missing size or one with a zero side counts as the design size (factors of 1).
    void setScreenSize(QSizeF size);
    QSizeF screenSize() const { return m_size; }
    // Follows the window's size from now on (the app's main window).
    Q_INVOKABLE void trackWindow(QQuickWindow* window);

    qreal widthFactor() const { return m_size.width() / kDesignWidth; }
    qreal heightFactor() const { return m_size.height() / kDesignHeight; }
    qreal textFactor() const { return widthFactor(); } // minimum-text adaptation is off
    qreal radiusFactor() const { return qMin(widthFactor(), heightFactor()); }

    Q_INVOKABLE qreal w(qreal v) const { return v * widthFactor(); }
    Q_INVOKABLE qreal h(qreal v) const { return v * heightFactor(); }
    Q_INVOKABLE qreal sp(qreal v) const { return v * textFactor(); }
    Q_INVOKABLE qreal r(qreal v) const { return v * radiusFactor(); }

    // Height of the system bar above the app (safe area); 0 on the desktop.
    qreal topInset() const { return m_topInset; }
    void setTopInset(qreal v);

signals:
    void factorsChanged();
    void topInsetChanged();

private:
    explicit ScreenAdaptation(QObject* parent = nullptr);
    QSizeF m_size{kDesignWidth, kDesignHeight};
    qreal m_topInset = 0;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_widthConn, m_heightConn;
};
