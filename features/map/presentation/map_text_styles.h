/*
 * Exposes the map screens' text styles to QML as one singleton with nine properties, each computed
 * on every read by a static getter and none stored. All nine share the single changed signal,
 * which the constructor ties to the screen adaptation's factor change, so one change makes QML
 * bindings re-read all of them at once.
 */
#pragma once
// Text styles of the map screens, made at each read with the current text factor.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class MapTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle title READ title NOTIFY changed)
    Q_PROPERTY(TextStyle choicerActive READ choicerActive NOTIFY changed)
    Q_PROPERTY(TextStyle choicerInActive READ choicerInActive NOTIFY changed)
    Q_PROPERTY(TextStyle bottomTitle READ bottomTitle NOTIFY changed)
    Q_PROPERTY(TextStyle bottomSubTitle READ bottomSubTitle NOTIFY changed)
    Q_PROPERTY(TextStyle bottomPhones READ bottomPhones NOTIFY changed)
    Q_PROPERTY(TextStyle itemTitle READ itemTitle NOTIFY changed)
    Q_PROPERTY(TextStyle itemSubtitle READ itemSubtitle NOTIFY changed)
    Q_PROPERTY(TextStyle notFoundText READ notFoundText NOTIFY changed)
public:
    // The factory QML calls to make the singleton; both engine arguments go unused.
    static MapTextStyles* create(QQmlEngine*, QJSEngine*) { return new MapTextStyles; }
    MapTextStyles();
    // Tab labels (their colour follows the selection).
    static TextStyle title() { return TextStyle::scaled(14, 500, 1.2857142857142858); }
    // The chip pair differs only in weight (500 against 400) and colour (white against black), so
    // the active chip reads bolder on its own background.
    static TextStyle choicerActive() { return TextStyle::scaled(14, 500, 1.2857142857142858, QColor(Qt::white)); }
    static TextStyle choicerInActive() { return TextStyle::scaled(14, 400, 1.2857142857142858, QColor(Qt::black)); }
    static TextStyle bottomTitle() { return TextStyle::scaled(16, 700, 1.375, QColor(Qt::black)); }
    // Both subtitle styles use the same grey, 0x58595B, so changing one without the other splits
    // the card and the list apart.
    static TextStyle bottomSubTitle() { return TextStyle::scaled(14, 400, 1.4285714285714286, QColor(0x58, 0x59, 0x5B)); }
    static TextStyle bottomPhones() { return TextStyle::scaled(14, 500, 1.4285714285714286, QColor(Qt::black)); }
    static TextStyle itemTitle() { return TextStyle::scaled(14, 700, 1.4285714285714286, QColor(Qt::black)); }
    static TextStyle itemSubtitle() { return TextStyle::scaled(14, 400, 1.4285714285714286, QColor(0x58, 0x59, 0x5B)); }
    // A lighter grey than the subtitles, at the bottom title's size of 16.
    static TextStyle notFoundText() { return TextStyle::scaled(16, 400, 1.375, QColor(0x9E, 0x9E, 0x9F)); }
signals:
    void changed();
};
