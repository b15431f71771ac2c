import QtQuick
import Marlevo

// The bottom sheet's list: a title and its items, each after a red dot.
Column {
    id: root
    property string titleText
    // The item texts (a list of strings).
    property var items: []
    property var modal: null
    width: parent ? parent.width : 343 * AppScale.widthFactor
    spacing: 8
    AppText {
        width: root.width
        text: root.titleText
        textStyle: AppTextStyle.headline3Medium
        wrapMode: Text.WordWrap
    }
    Repeater {
        model: root.items
        delegate: Row {
            id: bullet
            required property string modelData
            objectName: "bulletItem"
            width: parent ? parent.width : 0
            spacing: 4
            AppSvg {
                anchors.verticalCenter: parent.verticalCenter
                image: Assets.icRedDot
            }
            AppText {
                width: bullet.width - 16
                text: bullet.modelData
                textStyle: AppTextStyle.body2Regular
                color: AppTheme.inactive
                wrapMode: Text.WordWrap
            }
        }
    }
    Item { width: 1; height: 40 }
}
