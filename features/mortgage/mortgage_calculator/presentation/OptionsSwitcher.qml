import QtQuick
import Marlevo

// A label over two equal buttons, one of which may be chosen. The chooser keeps its own choice from
// its start value on; a tap (also on the chosen button) reports the option's value.
Column {
    id: root
    property string label
    // Where two choosers ask the same: each option is named "<accessibleLabel>, <option>".
    property string accessibleLabel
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
    function optionName(option: string): string {
        return root.accessibleLabel.length > 0 ? root.accessibleLabel + ", " + option : option
    }
    Component.onCompleted: root.selection = root.startValue === root.firstValue ? 1 : (root.startValue === root.secondValue ? 2 : 0)

    AppText {
        text: root.label
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.inactive
    }
    Row {
        width: parent.width
        spacing: 8 * AppScale.widthFactor
        SwitchButton {
            objectName: "optionFirst"
            width: (root.width - 8 * AppScale.widthFactor) / 2
            text: root.firstText
            accessibleName: root.optionName(root.firstText)
            selected: root.selection === 1
            onTapped: {
                root.selection = 1
                root.changed(root.firstValue)
            }
        }
        SwitchButton {
            objectName: "optionSecond"
            width: (root.width - 8 * AppScale.widthFactor) / 2
            text: root.secondText
            accessibleName: root.optionName(root.secondText)
            selected: root.selection === 2
            onTapped: {
                root.selection = 2
                root.changed(root.secondValue)
            }
        }
    }
}
