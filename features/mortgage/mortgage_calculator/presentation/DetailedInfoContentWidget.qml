import QtQuick
import Marlevo

// The bottom sheet's explanation: a title and its text.
Column {
    id: root
    property string titleText
    property string bodyText
    property var modal: null
    width: parent ? parent.width : 343 * AppScale.widthFactor
    spacing: 8
    AppText {
        width: root.width
        text: root.titleText
        textStyle: AppTextStyle.headline3Medium
        wrapMode: Text.WordWrap
    }
    AppText {
        objectName: "detailedInfoText"
        width: root.width
        text: root.bodyText
        textStyle: AppTextStyle.body2Regular
        color: AppTheme.inactive
        wrapMode: Text.WordWrap
    }
    Item { width: 1; height: 24 }
}
