import QtQuick
import Marlevo

// A read-only summary: the caption, and below it the value in bold (three lines at most).
Rectangle {
    id: root
    property string caption
    property string value
    width: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: AppTheme.tint

    Column {
        id: column
        x: 16
        y: 12
        width: root.width - 32
        spacing: 4
        AppText {
            width: parent.width
            text: root.caption
            textStyle: AppTextStyle.body2Regular
            color: AppTheme.inactive
        }
        AppText {
            objectName: "infoValue"
            width: parent.width
            text: root.value
            textFormat: Text.PlainText
            textStyle: AppTextStyle.body1Bold
            maximumLineCount: 3
            elide: Text.ElideRight
            wrapMode: Text.Wrap
        }
    }
}
