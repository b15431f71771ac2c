/*
 * Declares three QML singletons of text styles used by other features' parts. Each is a plain
 * QObject whose properties read static getters, and every read builds a fresh TextStyle::scaled
 * value. One changed signal is the NOTIFY of all of a class's properties, so a single emission
 * makes QML read every style of that class again. Each create call returns a new parentless
 * object, so every engine gets its own instance.
 */
#pragma once
// Text styles of other features that the kit's parts use (document cards, list tiles, the switch
// tile, small buttons). Made at each read with the current text factor.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class DMSStyleText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle cardTitleTextStyle READ cardTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle cardSubTitleTextStyle READ cardSubTitleTextStyle NOTIFY changed)
public:
    // The object has no parent, so the QML engine that asked for it owns it.
    static DMSStyleText* create(QQmlEngine*, QJSEngine*) { return new DMSStyleText; }
    DMSStyleText();
    static TextStyle cardTitleTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(Qt::black)); }
    static TextStyle cardSubTitleTextStyle() { return TextStyle::scaled(11, 300, 0, QColor(0x99, 0x99, 0x99)); }
signals:
    void changed();
};

class MainScreenTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle listTileTitleTextStyle READ listTileTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle listSubTileTitleTextStyle READ listSubTileTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle smallButtonTextStyle READ smallButtonTextStyle NOTIFY changed)
public:
    static MainScreenTextStyles* create(QQmlEngine*, QJSEngine*) { return new MainScreenTextStyles; }
    MainScreenTextStyles();
    static TextStyle listTileTitleTextStyle() { return TextStyle::scaled(14, 400, 0, QColor(Qt::black)); }
    // The subtitle grey is the same value as AppTheme's inactive colour.
    static TextStyle listSubTileTitleTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(0x9E, 0x9E, 0x9F)); }
    // The small button text uses the brand colour that AppTheme::brand returns.
    static TextStyle smallButtonTextStyle() { return TextStyle::scaled(14, 400, 0, QColor(0xEF, 0x41, 0x23)); }
signals:
    void changed();
};

class SupportScreenTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle subtitleTextStyle READ subtitleTextStyle NOTIFY changed)
public:
    static SupportScreenTextStyles* create(QQmlEngine*, QJSEngine*) { return new SupportScreenTextStyles; }
    SupportScreenTextStyles();
    // The subtitle colour is the same value as AppTheme's lineDark.
    static TextStyle subtitleTextStyle() { return TextStyle::scaled(14, 400, 0, QColor(0x58, 0x59, 0x5B)); }
signals:
    void changed();
};
