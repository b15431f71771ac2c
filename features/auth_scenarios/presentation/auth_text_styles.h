/*
 * Exposes the account screens' text styles to QML as a singleton. Each property is computed on
 * every read by TextStyle::scaled from fixed numbers and a colour, and all of them share the
 * changed signal. Because nothing is cached, emitting changed when the screen factors change makes
 * QML read every style again at the current scale.
 */
#pragma once
// Text styles of the account screens (login, registration, the code page). Made at each read with
// the current text factor.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AuthTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle loginPageTitleTextStyle READ loginPageTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle loginPageSubTitleTextStyle READ loginPageSubTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle smallButtonTextStyle READ smallButtonTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle bottomTitleTextStyle READ bottomTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle bottomSubTitleTextStyle READ bottomSubTitleTextStyle NOTIFY changed)
public:
    // The engine parameters are unused; each call makes a new instance that is tied to nothing
    // else.
    static AuthTextStyles* create(QQmlEngine*, QJSEngine*) { return new AuthTextStyles; }
    AuthTextStyles();
    static TextStyle loginPageTitleTextStyle() { return TextStyle::scaled(22, 500, 0, QColor(Qt::black)); }
    static TextStyle loginPageSubTitleTextStyle() { return TextStyle::scaled(16, 400, 0, QColor(0x58, 0x59, 0x5B)); }
    static TextStyle smallButtonTextStyle() { return TextStyle::scaled(14, 400, 0, QColor(0x58, 0x59, 0x5B)); }
    static TextStyle bottomTitleTextStyle() { return TextStyle::scaled(16, 400, 0, QColor(Qt::black)); }
    static TextStyle bottomSubTitleTextStyle() { return TextStyle::scaled(16, 700, 0, QColor(0xEF, 0x41, 0x23)); }
signals:
    // The notify signal of all five style properties; one emission refreshes every style at once.
    void changed();
};
