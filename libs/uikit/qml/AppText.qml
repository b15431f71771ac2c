import QtQuick
import Marlevo

// A text in one of the app's text styles: font and line height from `textStyle`, colour from
// the style when it has one, black otherwise (set `color` to override). Plain text by default,
// so that texts from the server are never read as markup; set textFormat for rich text.
Text {
    property textStyle textStyle: AppTextStyle.body2Regular

    font: textStyle.font
    color: textStyle.hasColor ? textStyle.color : AppTheme.black
    lineHeightMode: textStyle.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: textStyle.lineHeight > 0 ? textStyle.lineHeight : 1.0
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    elide: Text.ElideRight
}
