#pragma once
// Design units to window pixels for QML: `16 * AppScale.widthFactor`, heightFactor, textFactor
// (sp) and radiusFactor. They are properties with a change signal, so a binding that multiplies
// by them follows the window size. (C++ rather than a QML singleton: Qt 6.4 reports cyclic
// dependencies between QML singletons that import their own module.)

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
public:
    static AppScale* create(QQmlEngine*, QJSEngine*) { return new AppScale; }
    explicit AppScale(QObject* parent = nullptr);

    qreal widthFactor() const;
    qreal heightFactor() const;
    qreal textFactor() const;
    qreal radiusFactor() const;

signals:
    void changed();
};
