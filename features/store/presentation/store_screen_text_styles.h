/*
 * Exposes three fixed text styles of the store cards to QML as a singleton. Each getter builds a
 * new TextStyle on every call. The changed signal, wired in the constructor, makes QML bindings
 * read the styles again.
 */
#pragma once
// Text styles of the store's cards, made at each read with the current text factor.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class StoreScreenTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle nameCardTextStyle READ nameCardTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle inLargeCardTitleTextStyle READ inLargeCardTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle inLargeCardSubTitleTextStyle READ inLargeCardSubTitleTextStyle NOTIFY changed)
public:
    // The QML engine calls this factory to make the singleton instance.
    static StoreScreenTextStyles* create(QQmlEngine*, QJSEngine*) { return new StoreScreenTextStyles; }
    StoreScreenTextStyles();
    static TextStyle nameCardTextStyle() { return TextStyle::scaled(14, 700, 0, QColor(Qt::black)); }
    static TextStyle inLargeCardTitleTextStyle() { return TextStyle::scaled(18, 700, 0, QColor(Qt::black)); }
    static TextStyle inLargeCardSubTitleTextStyle() { return TextStyle::scaled(13, 400, 0, QColor(0x58, 0x59, 0x5B)); }
signals:
    void changed();
};
