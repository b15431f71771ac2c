import QtQuick
import Marlevo

// One advantage of the buy sheet: the shield icon and the text.
Item {
    id: root
    property string text

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(icon.height, label.implicitHeight)

    AppSvg {
        id: icon
        image: Assets.icShieldNotification
        anchors.verticalCenter: parent.verticalCenter
    }
    AppText {
        id: label
        objectName: "advantageText"
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textStyle: OSAGOTextStyles.advantageItemTextStyle
    }
}
