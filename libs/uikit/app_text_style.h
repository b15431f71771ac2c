#pragma once
// The fourteen shared text styles, scaled by the text factor in force: they follow the window's
// size from the first page on (a page built before the window was measured, or a window resized
// later, is not left with the design size). They carry no colour: callers add one.

#include "libs/uikit/text_style.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

#define MARLEVO_TEXT_STYLES(X)                                   \
    X(headline1Bold, 30, 800, 1.2)                               \
    X(headline2Caps, 28, 800, 1.1785714285714286)                \
    X(headline3Medium, 22, 500, 1.1818181818181819)              \
    X(headline3Extra, 22, 800, 1.1818181818181819)              \
    X(headline4Medium, 20, 500, 1.2)                             \
    X(body1Bold, 16, 700, 1.375)                                 \
    X(body1Regular, 16, 400, 1.375)                              \
    X(body2Bold, 14, 700, 1.2857142857142858)                    \
    X(body2Caps, 14, 700, 1.4285714285714286)                    \
    X(body2Regular, 14, 400, 1.4285714285714286)                 \
    X(body2Light, 14, 300, 1.4285714285714286)                   \
    X(body3Caps, 12, 700, 1.3333333333333333)                    \
    X(body3Regular, 12, 400, 1.3333333333333333)                 \
    X(body3Light, 12, 300, 1.3333333333333333)

class AppTextStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
#define MARLEVO_STYLE_PROPERTY(name, size, weight, height) Q_PROPERTY(TextStyle name READ name NOTIFY stylesChanged)
    MARLEVO_TEXT_STYLES(MARLEVO_STYLE_PROPERTY)
#undef MARLEVO_STYLE_PROPERTY
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
public:
    static AppTextStyle& instance();
    static AppTextStyle* create(QQmlEngine*, QJSEngine*);

#define MARLEVO_STYLE_GETTER(name, size, weight, height) static TextStyle name();
    MARLEVO_TEXT_STYLES(MARLEVO_STYLE_GETTER)
#undef MARLEVO_STYLE_GETTER

    static QString fontFamily();

    // A style of the app's family with an already scaled pixel size (feature style classes
    // write AppTextStyle.make(12 * AppScale.textFactor, 400, 0, "black")).
    Q_INVOKABLE TextStyle make(qreal pixelSize, int weight, qreal height = 0, const QColor& color = {}) const {
        return TextStyle(pixelSize, weight, height, color);
    }

signals:
    // The text factor changed: every style has a new size.
    void stylesChanged();

private:
    explicit AppTextStyle(QObject* parent = nullptr);
};
