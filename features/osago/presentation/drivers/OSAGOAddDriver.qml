import QtQuick
import Marlevo

// The add control of the drivers step: the add icon and "add_driver"; a tap reports tapped().
Item {
    id: root
    signal tapped()

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(icon.height, label.implicitHeight) + 2 * 12 * AppScale.heightFactor

    AppSvg {
        id: icon
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        image: Assets.icAdd
    }
    AppText {
        Accessible.ignored: true
        id: label
        anchors.left: icon.right
        anchors.leftMargin: 8 * AppScale.widthFactor
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("add_driver")
        textStyle: OSAGOTextStyles.addTextStyle
    }
    AppTapArea {
        objectName: "addDriverArea"
        anchors.fill: parent
        accessibleName: label.text
        onClicked: root.tapped()
    }
}
