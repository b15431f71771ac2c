import QtQuick
import Marlevo

// A service phone: the number above its title, one tap target (the one button assistive
// technology finds for it).
Item {
    id: root
    property string number
    property string title
    signal clicked()

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: column.implicitHeight + 16

    Column {
        id: column
        x: 16
        y: 8
        width: root.width - 32
        AppText { width: parent.width; text: root.number; textStyle: DMSStyleText.phoneTextStyle }
        AppText { width: parent.width; text: root.title; textStyle: DMSStyleText.phoneTitleTextStyle }
    }
    AppTapArea {
        accessibleName: qsTr("call") + " " + root.title + " " + root.number
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
