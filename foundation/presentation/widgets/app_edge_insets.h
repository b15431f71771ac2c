#pragma once
// Paddings in design units for QML, scaled at the call: left and right by the width factor, top
// and bottom by the height factor. Each returns {left, top, right, bottom} in pixels:
//   AppEdgeInsets.only({top: 8}), .symmetric({horizontal: 16, vertical: 4}), .all(16),
//   .fromLTRB(l, t, r, b), .zero;  AppEdgeAll.of(16) equals AppEdgeInsets.all(16).
// The functions are properties re-made when the window size changes, so bindings follow it.

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AppEdgeInsets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QJSValue only READ only NOTIFY changed)
    Q_PROPERTY(QJSValue symmetric READ symmetric NOTIFY changed)
    Q_PROPERTY(QJSValue all READ all NOTIFY changed)
    Q_PROPERTY(QJSValue fromLTRB READ fromLTRB NOTIFY changed)
    Q_PROPERTY(QJSValue zero READ zero CONSTANT)
public:
    static AppEdgeInsets* create(QQmlEngine*, QJSEngine* js) { return new AppEdgeInsets(js); }
    explicit AppEdgeInsets(QJSEngine* js, QObject* parent = nullptr);

    QJSValue only() const { return m_set.property(QStringLiteral("only")); }
    QJSValue symmetric() const { return m_set.property(QStringLiteral("symmetric")); }
    QJSValue all() const { return m_set.property(QStringLiteral("all")); }
    QJSValue fromLTRB() const { return m_set.property(QStringLiteral("fromLTRB")); }
    QJSValue zero() const { return m_zero; }

signals:
    void changed();

private:
    void rebuild();
    QJSValue m_factory, m_set, m_zero;
};

class AppEdgeAll : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QJSValue of READ of NOTIFY changed)
public:
    static AppEdgeAll* create(QQmlEngine*, QJSEngine* js) { return new AppEdgeAll(js); }
    explicit AppEdgeAll(QJSEngine* js, QObject* parent = nullptr);
    QJSValue of() const { return m_insets.all(); }

signals:
    void changed();

private:
    AppEdgeInsets m_insets;
};
