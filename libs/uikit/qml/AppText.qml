import QtQuick
import Marlevo

// A text in one of the app's text styles: font and line height from `textStyle`, colour from
// the style when it has one, black otherwise (set `color` to override). Plain text by default,
// so that texts from the server are never read as markup; set textFormat for rich text.
// Assistive technology reads it as static text named by what it shows (markup left out); a text
// that only repeats the name of what holds it (a button's caption) sets Accessible.ignored.
Text {
    id: label
    property textStyle textStyle: AppTextStyle.body2Regular

    Accessible.role: Accessible.StaticText
    Accessible.name: label.textFormat === Text.PlainText ? label.text : UiKit.plainText(label.text)

    font: textStyle.font
    color: textStyle.hasColor ? textStyle.color : AppTheme.black
    lineHeightMode: textStyle.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: textStyle.lineHeight > 0 ? textStyle.lineHeight : 1.0
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    elide: Text.ElideRight
}
