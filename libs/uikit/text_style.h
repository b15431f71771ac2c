#pragma once
// One text style: font (family, size in pixels, weight), line height as a multiple of the size,
// and an optional colour. QML copies a style with another colour through withColor().

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QFont font READ font)
    Q_PROPERTY(qreal fontSize READ fontSize)
    Q_PROPERTY(int weight READ weight)
    Q_PROPERTY(qreal height READ height)
    Q_PROPERTY(qreal lineHeight READ lineHeight)
    Q_PROPERTY(QColor color READ color)
    Q_PROPERTY(bool hasColor READ hasColor)
public:
    TextStyle() = default;
    // pixelSize is already scaled; height 0 keeps the font's own line spacing.
    TextStyle(qreal pixelSize, int weight, qreal height = 0, QColor color = {});
    // A style of design size `designSize` (sp) scaled by the current text factor.
    static TextStyle scaled(qreal designSize, int weight, qreal height = 0, QColor color = {});

    QFont font() const;
    qreal fontSize() const { return m_size; }
    int weight() const { return m_weight; }
    qreal height() const { return m_height; }
    // Line height in pixels; 0 when the style keeps the font's own.
    qreal lineHeight() const { return m_height > 0 ? m_size * m_height : 0; }
    QColor color() const { return m_color; }
    bool hasColor() const { return m_color.isValid(); }

    Q_INVOKABLE TextStyle withColor(const QColor& color) const;
    Q_INVOKABLE TextStyle withWeight(int weight) const;
    Q_INVOKABLE TextStyle withSize(qreal pixelSize) const;

    bool operator==(const TextStyle&) const = default;

private:
    qreal m_size = 14;
    int m_weight = 400;
    qreal m_height = 0;
    QColor m_color;
};
