/*
 * A QML singleton holding the SOS page's three text styles. Each getter builds its style anew, and
 * the changed signal tells bindings to read them again when the screen factors change.
 */
#pragma once
// Text styles of the SOS page, made at each read with the current text factor.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class SosScreenTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle titleTextStyle READ titleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle subtitleTextStyle READ subtitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle mainTextTextStyle READ mainTextTextStyle NOTIFY changed)
public:
    // QML creates the singleton through this factory; neither engine argument is used.
    static SosScreenTextStyles* create(QQmlEngine*, QJSEngine*) { return new SosScreenTextStyles; }
    SosScreenTextStyles();
    static TextStyle titleTextStyle() { return TextStyle::scaled(15, 700, 0, QColor(Qt::black)); }
    static TextStyle subtitleTextStyle() { return TextStyle::scaled(13, 400, 0, QColor(0x58, 0x59, 0x5B)); }
    static TextStyle mainTextTextStyle() { return TextStyle::scaled(24, 700, 1.2, QColor(Qt::black)); }
signals:
    void changed();
};
