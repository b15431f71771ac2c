import QtQuick
import Marlevo

// A titled row of the prolongation views: the caption, the value under it, a thin line below.
Column {
    id: root
    required property string caption
    required property string value
    width: parent ? parent.width : implicitWidth
    spacing: 4 * AppScale.heightFactor

    AppText {
        width: root.width
        text: root.caption
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.lineDark
    }
    AppText {
        objectName: "infoValue"
        width: root.width
        text: root.value
        textFormat: Text.PlainText
        textStyle: AppTextStyle.body2Regular
    }
    AppDivider {
        width: root.width
    }
}
