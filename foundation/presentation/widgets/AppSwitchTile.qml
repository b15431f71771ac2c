import QtQuick
import Marlevo

// A label (and an optional trailing element after it) with an iOS-style switch at the end.
// The tile keeps no state: `toggled(value)` asks the caller to pass the new value back in.
Item {
    id: root
    property bool value: false
    property string label
    property var labelStyle: undefined
    property Component trailing: null
    signal toggled(bool value)

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(labelText.implicitHeight, toggle.implicitHeight)

    Row {
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        AppText {
            id: labelText
            // The switch carries the label as its name.
            Accessible.ignored: true
            width: Math.min(implicitWidth, parent.width - (trailingLoader.item ? trailingLoader.width + 4 : 0))
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textStyle: root.labelStyle !== undefined && root.labelStyle !== null
                       ? root.labelStyle : SupportScreenTextStyles.subtitleTextStyle
        }
        Loader {
            id: trailingLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.trailing
        }
    }
    AppCupertinoSwitch {
        id: toggle
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        on: root.value
        accessibleName: root.label
        onToggledTo: v => root.toggled(v)
    }
}
