#pragma once
// Design units to window pixels for QML: AppScale.w(16), .h(), .sp(), .r(). The four are
// properties holding functions, re-made when the window size changes, so bindings that call
// them are re-evaluated (a plain C++ method call would not be tracked by the binding).
// (C++ rather than a QML singleton: Qt 6.4 reports cyclic dependencies between QML singletons
// that import their own module.)

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AppScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal widthFactor READ widthFactor NOTIFY changed)
    Q_PROPERTY(qreal heightFactor READ heightFactor NOTIFY changed)
    Q_PROPERTY(qreal textFactor READ textFactor NOTIFY changed)
    Q_PROPERTY(qreal radiusFactor READ radiusFactor NOTIFY changed)
    Q_PROPERTY(QJSValue w READ w NOTIFY changed)
    Q_PROPERTY(QJSValue h READ h NOTIFY changed)
    Q_PROPERTY(QJSValue sp READ sp NOTIFY changed)
    Q_PROPERTY(QJSValue r READ r NOTIFY changed)
public:
    static AppScale* create(QQmlEngine*, QJSEngine* js) { return new AppScale(js); }
    explicit AppScale(QJSEngine* js, QObject* parent = nullptr);

    qreal widthFactor() const;
    qreal heightFactor() const;
    qreal textFactor() const;
    qreal radiusFactor() const;
    QJSValue w() const { return m_w; }
    QJSValue h() const { return m_h; }
    QJSValue sp() const { return m_sp; }
    QJSValue r() const { return m_r; }

signals:
    void changed();

private:
    void rebuild();
    QJSEngine* m_js;
    QJSValue m_factory, m_w, m_h, m_sp, m_r;
};
