/*
 * Builds text styles and derives fonts from them: the constructor takes a size already in pixels,
 * while scaled() first converts a design size through ScreenAdaptation's sp(). font() turns the
 * stored size and weight into a QFont of the kit's family, and the with* methods return altered
 * copies, leaving the original unchanged.
 */
#include "libs/uikit/text_style.h"

#include "libs/uikit/screen_adaptation.h"
#include "libs/uikit/ui_kit.h"

TextStyle::TextStyle(qreal pixelSize, int weight, qreal height, QColor color)
    : m_size(pixelSize), m_weight(weight), m_height(height), m_color(std::move(color)) {}

TextStyle TextStyle::scaled(qreal designSize, int weight, qreal height, QColor color) {
    return TextStyle(ScreenAdaptation::instance().sp(designSize), weight, height, std::move(color));
}

QFont TextStyle::font() const {
    QFont f(UiKit::fontFamily());
    // Fonts take whole pixels; the design's sizes are whole at factor 1.
    f.setPixelSize(qMax(1, qRound(m_size)));
    // The weight is stored as a plain int and cast to QFont::Weight, whose values use the same
    // scale, so 400 becomes Normal and 700 becomes Bold.
    f.setWeight(QFont::Weight(m_weight));
    return f;
}

TextStyle TextStyle::withColor(const QColor& color) const {
    TextStyle s = *this;
    s.m_color = color;
    return s;
}

TextStyle TextStyle::withWeight(int weight) const {
    TextStyle s = *this;
    s.m_weight = weight;
    return s;
}

TextStyle TextStyle::withSize(qreal pixelSize) const {
    TextStyle s = *this;
    s.m_size = pixelSize;
    return s;
}

#include "moc_text_style.cpp"
