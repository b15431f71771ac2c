#pragma once
// The app's one look: the brand colour, the greys, the main theme's settings (mainAppThemeData,
// made anew whenever the window size changes) and the expansion-tile theme. QML: AppTheme.brand,
// AppTheme.mainAppThemeData.divider.color, ...

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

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
    // Which look the platform-styled parts take; the shell sets it from the platform profile.
    Q_PROPERTY(bool iosLook READ iosLook WRITE setIosLook NOTIFY iosLookChanged)
    Q_PROPERTY(QVariantMap mainAppThemeData READ mainAppThemeData NOTIFY mainAppThemeDataChanged)
    Q_PROPERTY(QVariantMap appExpTileThemeData READ appExpTileThemeData CONSTANT)
public:
    static AppTheme& instance();
    static AppTheme* create(QQmlEngine*, QJSEngine*);

    static QColor brand() { return QColor(0xEF, 0x41, 0x23); }
    bool iosLook() const { return m_iosLook; }
    void setIosLook(bool ios);

    static QVariantMap mainAppThemeData();
    static QVariantMap appExpTileThemeData();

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
    bool m_iosLook;
};
