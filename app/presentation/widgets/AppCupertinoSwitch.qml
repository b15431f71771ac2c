import QtQuick
import QtQuick.Templates as T
import Marlevo

// An iOS-style switch showing `checked`; a tap asks for the other value through `toggled`
// and leaves the value to the caller.
T.AbstractButton {
    id: control
    property bool on: false
    property color activeColor: AppTheme.brand
    signal toggledTo(bool value)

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
