import QtQuick
import Marlevo

// A label over two equal buttons, one of which may be chosen. The chooser keeps its own choice from
// its start value on; a tap (also on the chosen button) reports the option's value.
Column {
    id: root
    property string label
    property string firstText
    property string secondText
    property int firstValue: 0
    property int secondValue: 1
    property int startValue: -1
    // 0 none, 1 first, 2 second.
    property int selection: 0
    signal changed(int value)

    spacing: 8 * AppScale.heightFactor
    width: parent ? parent.width : 343 * AppScale.widthFactor
    Component.onCompleted: root.selection = root.startValue === root.firstValue ? 1 : (root.startValue === root.secondValue ? 2 : 0)

    AppText {
        text: root.label
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.inactive
    }
    Row {
        width: parent.width
        spacing: 8 * AppScale.widthFactor
        Repeater {
            model: 2
            delegate: Rectangle {
                id: button
                required property int index
                readonly property bool selected: root.selection === index + 1
                objectName: index === 0 ? "optionFirst" : "optionSecond"
                width: (root.width - 8 * AppScale.widthFactor) / 2
                height: 32 * AppScale.heightFactor
                radius: height / 2
                color: button.selected ? AppTheme.brand : AppTheme.white
                border.width: button.selected ? 0 : 1
                border.color: AppTheme.lineLight
                AppText {
                    anchors.centerIn: parent
                    text: button.index === 0 ? root.firstText : root.secondText
                    textStyle: AppTextStyle.body2Regular
                    color: button.selected ? AppTheme.white : AppTheme.black
                }
                AppTapArea {
                    anchors.fill: parent
                    accessibleName: button.index === 0 ? root.firstText : root.secondText
                    onClicked: {
                        root.selection = button.index + 1
                        root.changed(button.index === 0 ? root.firstValue : root.secondValue)
                    }
                }
            }
        }
    }
}
