/*
 * Three QML singletons expose fixed text styles as read-only properties. Each getter builds its
 * style through TextStyle::scaled on every read, so nothing is cached. A single changed signal,
 * wired in the source file to the screen factors, marks every property stale at once so bindings
 * read again. The classes hold no state of their own; all the numbers live in the getters.
 */
#pragma once
// Text styles of other features that the kit's parts use (document cards, list tiles, the switch
// tile, small buttons). Made at each read with the current text factor.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Forward declarations are enough, since create only receives the engines as pointers and never
// uses them.
class QQmlEngine;
class QJSEngine;

// The medical cabinet's text styles: styles on one line of the table are identical.
class DMSStyleText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle titleTextStyle READ titleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle infoTitleTextStyle READ infoTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle modalBottomTileTextStyle READ modalBottomTileTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle subtitleTextStyle READ subtitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle infoTextStyle READ infoTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle phoneTextStyle READ phoneTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle phoneTitleTextStyle READ phoneTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle scoreDateTextStyle READ scoreDateTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle servNameTextStyle READ servNameTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle labelTextStyle READ labelTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle servPriceTextStyle READ servPriceTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle scoreSubtitleTextStyle READ scoreSubtitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle labelCapsTextStyle READ labelCapsTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle largeTextStyle READ largeTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle scoreTitleTextStyle READ scoreTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle documentsTitleTextStyle READ documentsTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle cardTitleTextStyle READ cardTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle cardSubTitleTextStyle READ cardSubTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle hyperlinkTextStyle READ hyperlinkTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle scorePaymentDedlineTextStyle READ scorePaymentDedlineTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle enterTitleTextStyle READ enterTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle mainTitleTextStyle READ mainTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle enterSubtitleTextStyle READ enterSubtitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle mainSubtitleTextStyle READ mainSubtitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle scoreTotalTextStyle READ scoreTotalTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle scoreTotalNameTextStyle READ scoreTotalNameTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle scoreTaglineTextStyle READ scoreTaglineTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle infoBulletTextStyle READ infoBulletTextStyle NOTIFY changed)
public:
    // QML calls this factory for the singleton; the new object has no parent and the engine
    // arguments are ignored.
    static DMSStyleText* create(QQmlEngine*, QJSEngine*) { return new DMSStyleText; }
    // Public so that create can construct it; its body links changed to the screen factors.
    DMSStyleText();
    // Passes the same arguments as infoTitleTextStyle and modalBottomTileTextStyle, so the three
    // styles are equal.
    static TextStyle titleTextStyle() { return TextStyle::scaled(16, 700, 0, QColor(Qt::black)); }
    static TextStyle infoTitleTextStyle() { return TextStyle::scaled(16, 700, 0, QColor(Qt::black)); }
    static TextStyle modalBottomTileTextStyle() { return TextStyle::scaled(16, 700, 0, QColor(Qt::black)); }
    // Identical to infoTextStyle.
    static TextStyle subtitleTextStyle() { return TextStyle::scaled(14, 400, 0, QColor(QRgb(0x58595B))); }
    static TextStyle infoTextStyle() { return TextStyle::scaled(14, 400, 0, QColor(QRgb(0x58595B))); }
    // Shares its colour argument with hyperlinkTextStyle and scorePaymentDedlineTextStyle, but not
    // its numbers.
    static TextStyle phoneTextStyle() { return TextStyle::scaled(14, 700, 0, QColor(QRgb(0xEF4123))); }
    // This getter and the next two pass identical arguments.
    static TextStyle phoneTitleTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(QRgb(0x9E9E9F))); }
    static TextStyle scoreDateTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(QRgb(0x9E9E9F))); }
    static TextStyle servNameTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(QRgb(0x9E9E9F))); }
    // Identical to servPriceTextStyle and scoreSubtitleTextStyle; labelCapsTextStyle differs from
    // them only in the second argument, 700 against 400.
    static TextStyle labelTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(QRgb(0x58595B))); }
    static TextStyle servPriceTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(QRgb(0x58595B))); }
    static TextStyle scoreSubtitleTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(QRgb(0x58595B))); }
    static TextStyle labelCapsTextStyle() { return TextStyle::scaled(12, 700, 0, QColor(QRgb(0x58595B))); }
    // Identical to scoreTitleTextStyle and documentsTitleTextStyle.
    static TextStyle largeTextStyle() { return TextStyle::scaled(16, 400, 0, QColor(Qt::black)); }
    static TextStyle scoreTitleTextStyle() { return TextStyle::scaled(16, 400, 0, QColor(Qt::black)); }
    static TextStyle documentsTitleTextStyle() { return TextStyle::scaled(16, 400, 0, QColor(Qt::black)); }
    // Differs from largeTextStyle only in the first argument, 12 against 16.
    static TextStyle cardTitleTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(Qt::black)); }
    // The only getter with 0x999999 as its colour and 300 as its second argument.
    static TextStyle cardSubTitleTextStyle() { return TextStyle::scaled(11, 300, 0, QColor(QRgb(0x999999))); }
    // Identical to scorePaymentDedlineTextStyle.
    static TextStyle hyperlinkTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(QRgb(0xEF4123))); }
    static TextStyle scorePaymentDedlineTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(QRgb(0xEF4123))); }
    // Identical to mainTitleTextStyle.
    static TextStyle enterTitleTextStyle() { return TextStyle::scaled(22, 500, 0, QColor(Qt::black)); }
    static TextStyle mainTitleTextStyle() { return TextStyle::scaled(22, 500, 0, QColor(Qt::black)); }
    // Identical to mainSubtitleTextStyle.
    static TextStyle enterSubtitleTextStyle() { return TextStyle::scaled(16, 400, 0, QColor(QRgb(0x58595B))); }
    static TextStyle mainSubtitleTextStyle() { return TextStyle::scaled(16, 400, 0, QColor(QRgb(0x58595B))); }
    // Differs from scoreTotalNameTextStyle only in the first argument, 12 against 14.
    static TextStyle scoreTotalTextStyle() { return TextStyle::scaled(12, 700, 0, QColor(Qt::black)); }
    static TextStyle scoreTotalNameTextStyle() { return TextStyle::scaled(14, 700, 0, QColor(Qt::black)); }
    // Differs from scoreTotalNameTextStyle only in colour.
    static TextStyle scoreTaglineTextStyle() { return TextStyle::scaled(14, 700, 0, QColor(QRgb(0x58595B))); }
    // Its first argument, 10, is the smallest in this class.
    static TextStyle infoBulletTextStyle() { return TextStyle::scaled(10, 400, 0, QColor(QRgb(0x58595B))); }
signals:
    // The NOTIFY signal of all 28 properties; one emission makes QML re-read every style.
    void changed();
};

// The list tiles' and small buttons' styles, built and refreshed the same way as DMSStyleText's.
class MainScreenTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle expandListTitleTextStyle READ expandListTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle listTileTitleTextStyle READ listTileTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle listSubTileTitleTextStyle READ listSubTileTitleTextStyle NOTIFY changed)
    Q_PROPERTY(TextStyle smallButtonTextStyle READ smallButtonTextStyle NOTIFY changed)
public:
    // Same parentless factory as DMSStyleText::create.
    static MainScreenTextStyles* create(QQmlEngine*, QJSEngine*) { return new MainScreenTextStyles; }
    MainScreenTextStyles();
    static TextStyle expandListTitleTextStyle() { return TextStyle::scaled(14, 700, 0, QColor(Qt::black)); }
    static TextStyle listTileTitleTextStyle() { return TextStyle::scaled(14, 400, 0, QColor(Qt::black)); }
    // QColor with three components gives the same colour as QRgb(0x9E9E9F), and the other
    // arguments match too, so this equals DMSStyleText::phoneTitleTextStyle.
    static TextStyle listSubTileTitleTextStyle() { return TextStyle::scaled(12, 400, 0, QColor(0x9E, 0x9E, 0x9F)); }
    // QColor(0xEF, 0x41, 0x23) equals QRgb(0xEF4123); the style differs from
    // DMSStyleText::phoneTextStyle only in the second argument, 400 against 700.
    static TextStyle smallButtonTextStyle() { return TextStyle::scaled(14, 400, 0, QColor(0xEF, 0x41, 0x23)); }
signals:
    // Notifies all four properties at once.
    void changed();
};

class SupportScreenTextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle subtitleTextStyle READ subtitleTextStyle NOTIFY changed)
public:
    // Same parentless factory as the other two singletons.
    static SupportScreenTextStyles* create(QQmlEngine*, QJSEngine*) { return new SupportScreenTextStyles; }
    SupportScreenTextStyles();
    // QColor(0x58, 0x59, 0x5B) equals QRgb(0x58595B), so this matches
    // DMSStyleText::subtitleTextStyle and infoTextStyle.
    static TextStyle subtitleTextStyle() { return TextStyle::scaled(14, 400, 0, QColor(0x58, 0x59, 0x5B)); }
signals:
    // Emitted on each factor change, through the connection made in the constructor.
    void changed();
};
