import QtQuick
import QtQuick.Templates as T
import Marlevo

// An iOS-style switch showing `on`; a tap asks for the other value through `toggledTo`
// and leaves the value to the caller. Assistive technology sees a check box named
// `accessibleName` (what the switch is about) and toggles it as a tap does.
T.AbstractButton {
    id: control
    property bool on: false
    property color activeColor: AppTheme.brand
    property string accessibleName
    signal toggledTo(bool value)

    // The button template reports itself a plain button whatever is declared: the check box
    // assistive technology sees is the item below, the template stays out of its tree.
    Accessible.ignored: true

    Item {
        anchors.fill: parent
        Accessible.role: Accessible.CheckBox
        Accessible.name: control.accessibleName
        Accessible.checkable: true
        Accessible.checked: control.on
        Accessible.onToggleAction: if (control.enabled) control.clicked()
        Accessible.onPressAction: if (control.enabled) control.clicked()
    }

    implicitWidth: 51
    implicitHeight: 31
    checkable: false
    focusPolicy: Qt.NoFocus
    onClicked: toggledTo(!on)

    background: Rectangle {
        radius: height / 2
        color: control.on ? control.activeColor : AppTheme.iosSwitchTrack
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    contentItem: Item {
        Rectangle {
            width: 27
            height: 27
            radius: 13.5
            y: 2
            x: control.on ? control.width - width - 2 : 2
            color: AppTheme.white
            border.width: 0.5
            border.color: AppTheme.iosSwitchBorder
            Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }
    }
}
