import QtQuick
import Marlevo

// A text and an iOS-style switch at the other end. Keeps no state: toggled(value) asks the
// caller for the new value. `switchName` names the switch (for tests and lookups).
Item {
    id: root
    property bool value: false
    property string text
    property textStyle textStyle: OSAGOTextStyles.vehicleInformationSwitchTextStyle
    property string switchName
    signal toggled(bool value)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(label.implicitHeight, toggle.implicitHeight)

    AppText {
        id: label
        // The switch carries the text as its name.
        Accessible.ignored: true
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textStyle: root.textStyle
    }
    AppCupertinoSwitch {
        id: toggle
        objectName: root.switchName
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        on: root.value
        accessibleName: root.text
        activeColor: AppTheme.brand
        onToggledTo: v => root.toggled(v)
    }
}
