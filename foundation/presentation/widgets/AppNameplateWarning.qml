import QtQuick
import Marlevo

// A short notice on a pale pill of the brand red (the brand colour at 15%). Line separators
// (U+2028) in the text are dropped; the text may come from the server, so it is plain text.
Item {
    id: root
    property string text

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 4

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: AppTheme.brand
        opacity: 0.15
    }
    AppText {
        id: label
        x: 8
        y: 2
        width: Math.min(implicitWidth, root.width - 16)
        text: root.text.replace(/\u2028/g, "")
        textFormat: Text.PlainText
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.black
    }
}
