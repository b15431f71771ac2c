#pragma once
// The app's one look: the brand colour, the greys and every other colour token, and the parts of
// the main theme the kit reads (divider, input decoration, app bar; made anew whenever the window
// size changes). QML: AppTheme.brand, AppTheme.divider.color, AppTheme.inputDecoration.labelStyle.

#include "libs/uikit/text_style.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

struct AppDividerTheme {
    Q_GADGET
    QML_VALUE_TYPE(dividerTheme)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal thickness MEMBER thickness)
    Q_PROPERTY(qreal indent MEMBER indent)
    Q_PROPERTY(qreal endIndent MEMBER endIndent)
public:
    QColor color;
    qreal thickness = 1;
    qreal indent = 0;
    qreal endIndent = 0;
    bool operator==(const AppDividerTheme&) const = default;
};

struct AppInputTheme {
    Q_GADGET
    QML_VALUE_TYPE(inputTheme)
    Q_PROPERTY(TextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(QColor helperColor MEMBER helperColor)
    Q_PROPERTY(QColor counterColor MEMBER counterColor)
    Q_PROPERTY(QColor enabledBorder MEMBER enabledBorder)
    Q_PROPERTY(qreal enabledBorderWidth MEMBER enabledBorderWidth)
    Q_PROPERTY(QColor focusedBorder MEMBER focusedBorder)
    Q_PROPERTY(qreal focusedBorderWidth MEMBER focusedBorderWidth)
    Q_PROPERTY(qreal topRadius MEMBER topRadius)
public:
    TextStyle labelStyle;
    QColor helperColor;
    QColor counterColor;
    QColor enabledBorder;
    qreal enabledBorderWidth = 1;
    QColor focusedBorder;
    qreal focusedBorderWidth = 2;
    qreal topRadius = 4;
    bool operator==(const AppInputTheme&) const = default;
};

struct AppBarTheme {
    Q_GADGET
    QML_VALUE_TYPE(appBarTheme)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(TextStyle titleStyle MEMBER titleStyle)
public:
    QColor background;
    TextStyle titleStyle;
    bool operator==(const AppBarTheme&) const = default;
};

class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor white MEMBER m_white CONSTANT)
    Q_PROPERTY(QColor black MEMBER m_black CONSTANT)
    Q_PROPERTY(QColor inactive MEMBER m_inactive CONSTANT)             // inactive items, hints
    Q_PROPERTY(QColor pageBackground MEMBER m_pageBackground CONSTANT) // app bar and page background
    Q_PROPERTY(QColor lineLight MEMBER m_lineLight CONSTANT)           // enabled underline, disabled fill
    Q_PROPERTY(QColor lineDark MEMBER m_lineDark CONSTANT)             // focused underline, secondary text
    Q_PROPERTY(QColor separator MEMBER m_separator CONSTANT)
    Q_PROPERTY(QColor tint MEMBER m_tint CONSTANT)                     // cards, open expansion tiles
    Q_PROPERTY(QColor shimmerBase MEMBER m_shimmerBase CONSTANT)
    Q_PROPERTY(QColor shimmerHighlight MEMBER m_shimmerHighlight CONSTANT)
    Q_PROPERTY(QColor iosAction MEMBER m_iosAction CONSTANT)
    Q_PROPERTY(QColor error MEMBER m_error CONSTANT)                   // error texts and borders
    Q_PROPERTY(QColor selection MEMBER m_selection CONSTANT)           // selected text in fields
    Q_PROPERTY(QColor brandLight MEMBER m_brandLight CONSTANT)         // snack bar background
    Q_PROPERTY(QColor titleText MEMBER m_titleText CONSTANT)           // near-black dialog titles
    Q_PROPERTY(QColor warning MEMBER m_warning CONSTANT)               // warning banner accent
    Q_PROPERTY(QColor warningLight MEMBER m_warningLight CONSTANT)
    Q_PROPERTY(QColor success MEMBER m_success CONSTANT)               // "done" banner accent
    Q_PROPERTY(QColor successLight MEMBER m_successLight CONSTANT)
    Q_PROPERTY(QColor iosDialogBackground MEMBER m_iosDialogBackground CONSTANT)
    Q_PROPERTY(QColor iosSeparator MEMBER m_iosSeparator CONSTANT)
    Q_PROPERTY(QColor iosDestructive MEMBER m_iosDestructive CONSTANT)
    Q_PROPERTY(QColor iosSwitchTrack MEMBER m_iosSwitchTrack CONSTANT)
    Q_PROPERTY(QColor iosSwitchBorder MEMBER m_iosSwitchBorder CONSTANT)
    Q_PROPERTY(QColor cameraFrame MEMBER m_cameraFrame CONSTANT)       // the framing marks over the picture
    Q_PROPERTY(QColor cameraButtonDisabled MEMBER m_cameraButtonDisabled CONSTANT)
    Q_PROPERTY(QColor pinBorder MEMBER m_pinBorder CONSTANT)           // code cells of the debug tools
    Q_PROPERTY(QColor pinText MEMBER m_pinText CONSTANT)
    // The log viewer's dark look.
    Q_PROPERTY(QColor logBackground MEMBER m_logBackground CONSTANT)
    Q_PROPERTY(QColor logCard MEMBER m_logCard CONSTANT)
    Q_PROPERTY(QColor logError MEMBER m_logError CONSTANT)
    Q_PROPERTY(QColor logHttp MEMBER m_logHttp CONSTANT)
    // The map's ground under the tiles and the veil behind the tile data's attribution.
    Q_PROPERTY(QColor mapBackground MEMBER m_mapBackground CONSTANT)
    Q_PROPERTY(QColor mapAttributionBackground MEMBER m_mapAttributionBackground CONSTANT)
    // Which look the platform-styled parts take; the shell sets it from the platform profile.
    Q_PROPERTY(bool iosLook READ iosLook WRITE setIosLook NOTIFY iosLookChanged)
    // The main theme's parts.
    Q_PROPERTY(AppDividerTheme divider READ divider NOTIFY mainAppThemeDataChanged)
    Q_PROPERTY(AppInputTheme inputDecoration READ inputDecoration NOTIFY mainAppThemeDataChanged)
    Q_PROPERTY(AppBarTheme appBar READ appBar NOTIFY mainAppThemeDataChanged)
public:
    static AppTheme& instance();
    static AppTheme* create(QQmlEngine*, QJSEngine*);

    static QColor brand() { return QColor(0xEF, 0x41, 0x23); }
    bool iosLook() const { return m_iosLook; }
    void setIosLook(bool ios);

    static AppDividerTheme divider();
    static AppInputTheme inputDecoration();
    static AppBarTheme appBar();

signals:
    void iosLookChanged();
    void mainAppThemeDataChanged();

private:
    explicit AppTheme(QObject* parent = nullptr);
    QColor m_white{0xFF, 0xFF, 0xFF};
    QColor m_black{0, 0, 0};
    QColor m_inactive{0x9E, 0x9E, 0x9F};
    QColor m_pageBackground{0xF5, 0xF5, 0xF6};
    QColor m_lineLight{0xD1, 0xD3, 0xD4};
    QColor m_lineDark{0x58, 0x59, 0x5B};
    QColor m_separator{0xE6, 0xE7, 0xE8};
    QColor m_tint{0xE6, 0xE7, 0xE8, 0x66};
    QColor m_shimmerBase{0xE4, 0xE4, 0xE4};
    QColor m_shimmerHighlight{0xFA, 0xFA, 0xFA};
    QColor m_iosAction{0x00, 0x7A, 0xFF};
    QColor m_error{0xD2, 0x26, 0x30};
    QColor m_selection{0xEF, 0x41, 0x23, 0x4D};
    QColor m_brandLight{0xFE, 0xF2, 0xEF};
    QColor m_titleText{0x23, 0x1F, 0x20};
    QColor m_warning{0xF5, 0x72, 0x12};
    QColor m_warningLight{0xFF, 0xF1, 0xE8};
    QColor m_success{0x00, 0xAB, 0x44};
    QColor m_successLight{0xE6, 0xF7, 0xED};
    QColor m_iosDialogBackground{0xF2, 0xF2, 0xF2};
    QColor m_iosSeparator{0x3C, 0x43, 0x49, 0x3C}; // QML "#3C3C4349" (#AARRGGBB)
    QColor m_iosDestructive{0xFF, 0x3B, 0x30};
    QColor m_iosSwitchTrack{0xE9, 0xE9, 0xEA};
    QColor m_iosSwitchBorder{0, 0, 0, 0x1A};
    QColor m_cameraFrame{0xFF, 0xFF, 0xFF, 0x80};
    QColor m_cameraButtonDisabled{0xF8, 0xF8, 0xF8, 0x33};
    QColor m_pinBorder{0xE5, 0xE5, 0xE5};
    QColor m_pinText{0x30, 0x30, 0x30};
    QColor m_logBackground{0x21, 0x21, 0x21};
    QColor m_logCard{0x31, 0x31, 0x31};
    QColor m_logError{0xFF, 0x6E, 0x6E};
    QColor m_logHttp{0xB4, 0x8C, 0xFF};
    QColor m_mapBackground{0xF2, 0xEF, 0xE9};
    QColor m_mapAttributionBackground{0xFF, 0xFF, 0xFF, 0xB3}; // QML "#B3FFFFFF" (#AARRGGBB)
    bool m_iosLook;
};
