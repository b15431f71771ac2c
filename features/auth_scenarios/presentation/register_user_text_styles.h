/*
 * A QML singleton that exposes two heading styles as read-only properties. Each getter builds a
 * fresh style on every read, and the single changed signal makes QML reread both styles.
 */
#pragma once
// Text styles of the registration form's heading.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class RegisterUserTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle titleTextStyle READ titleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle subtitleTextStyle READ subtitleTextStyle NOTIFY changed)
public:
    // QML's singleton factory; it ignores both engines and returns a new instance with no parent.
    static RegisterUserTextStyles* create(QQmlEngine*, QJSEngine*) { return new RegisterUserTextStyles; }
    RegisterUserTextStyles();
    static TextStyle titleTextStyle() { return TextStyle::scaled(22, 500, 0, QColor(Qt::black)); }
    static TextStyle subtitleTextStyle() { return TextStyle::scaled(16, 400, 0, QColor(0x58, 0x59, 0x5B)); }
signals:
    void changed();
};
