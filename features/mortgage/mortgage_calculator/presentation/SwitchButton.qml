import QtQuick
import Marlevo

// One of the two buttons of OptionsSwitcher: filled brand red while selected, white with a grey
// border otherwise.
Rectangle {
    id: root
    property string text
    property string accessibleName: text
    property bool selected: false
    signal tapped()

    height: 32 * AppScale.heightFactor
    radius: 30
    color: root.selected ? AppTheme.brand : AppTheme.white
    border.width: root.selected ? 0 : 1
    border.color: AppTheme.lineLight
    AppText {
        // The button carries it as its name.
        Accessible.ignored: true
        anchors.centerIn: parent
        text: root.text
        textStyle: AppTextStyle.body2Regular
        color: root.selected ? AppTheme.white : AppTheme.black
    }
    AppCheckTapArea {
        anchors.fill: parent
        accessibleName: root.accessibleName
        // One of two: assistive technology reads whether it is the one selected.
        accessibleRole: Accessible.RadioButton
        checked: root.selected
        onClicked: root.tapped()
    }
}
