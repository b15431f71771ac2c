import QtQuick
import Marlevo

// One information row of the policy details: the caption, its value under it (plain text, as
// the server sent it) and a thin line. Rows without a value are not made at all.
Column {
    id: box
    objectName: "infoRow"
    required property string caption
    required property string value

    width: parent ? parent.width : 0
    topPadding: 8 * AppScale.heightFactor
    spacing: 4 * AppScale.heightFactor

    AppText {
        width: box.width
        text: box.caption
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.lineDark
    }
    AppText {
        objectName: "infoValue"
        width: box.width
        text: box.value
        textFormat: Text.PlainText
        textStyle: AppTextStyle.body1Regular
    }
    AppDivider { width: box.width; dividerHeight: 8 }
}
