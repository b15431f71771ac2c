import QtQuick
import Marlevo

// A pill choice of the travel and mortgage forms (sex, document kind). Selected it is filled in the brand red;
// selected and disabled it is a pale grey with dark grey text; a disabled chip absorbs every tap.
Rectangle {
    id: root
    property string title
    property bool isSelected: false
    property bool isDisabled: false
    signal tapped()

    readonly property bool pale: isSelected && isDisabled
    implicitWidth: Math.max(106 * AppScale.widthFactor, label.implicitWidth + 32)
    implicitHeight: 32 * AppScale.heightFactor
    radius: height / 2
    color: isSelected && !pale ? AppTheme.brand : "transparent"
    border.width: pale ? 0 : 1
    border.color: isSelected ? AppTheme.brand : AppTheme.lineLight

    // Selected and disabled: fill and border in the separator grey at 40 %.
    Rectangle {
        anchors.fill: parent
        visible: root.pale
        radius: root.radius
        color: AppTheme.separator
        opacity: 0.4
    }

    AppText {
        id: label
        objectName: "chipTitle"
        // The chip carries it as its name.
        Accessible.ignored: true
        anchors.centerIn: parent
        text: root.title
        textStyle: AppTextStyle.body2Regular
        color: root.pale ? AppTheme.lineDark : (root.isSelected ? AppTheme.white : AppTheme.black)
        wrapMode: Text.NoWrap
    }
    AppCheckTapArea {
        accessibleName: root.title
        // One choice of several: assistive technology reads whether it is the one chosen.
        accessibleRole: Accessible.RadioButton
        checked: root.isSelected
        anchors.fill: parent
        onClicked: if (!root.isDisabled) root.tapped()
    }
}
