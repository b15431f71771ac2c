import QtQuick
import Marlevo

// One driver's card of the drivers step: "ВОДИТЕЛЬ n", the driver's line, and the delete icon at
// the right end. A tap on the card reports tapped(position), the icon removeTapped(position).
Item {
    id: root
    required property int position
    required property int number
    required property string infoText
    signal tapped(int position)
    signal removeTapped(int position)

    objectName: "driverCard" + root.position
    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: box.height + 8 * AppScale.heightFactor

    Rectangle {
        id: box
        width: parent.width
        height: column.implicitHeight + 2 * 12 * AppScale.heightFactor
        radius: 8 * AppScale.radiusFactor
        color: AppTheme.pageBackground

        AppTapArea {
            objectName: "driverCardArea"
            anchors.fill: parent
            accessibleName: heading.text
            accessibleLines: [root.infoText]
            onClicked: root.tapped(root.position)
        }
        Column {
            id: column
            x: 12 * AppScale.widthFactor
            y: 12 * AppScale.heightFactor
            width: parent.width - 2 * 12 * AppScale.widthFactor - removeIcon.width - 8 * AppScale.widthFactor
            spacing: 4 * AppScale.heightFactor
            AppText {
                id: heading
                Accessible.ignored: true
                objectName: "driverHeading"
                width: parent.width
                text: qsTr("driver").toUpperCase() + " " + root.number
                textStyle: OSAGOTextStyles.newDriverNameplateTitleTextStyle
            }
            AppText {
                objectName: "driverInfo"
                width: parent.width
                text: root.infoText
                textStyle: OSAGOTextStyles.newDriverNameplateTextStyle
            }
        }
        AppSvg {
            id: removeIcon
            objectName: "removeIcon"
            anchors.right: parent.right
            anchors.rightMargin: 12 * AppScale.widthFactor
            anchors.verticalCenter: parent.verticalCenter
            image: Assets.icBasket
        }
        AppTapArea {
            objectName: "removeDriverButton"
            anchors.fill: removeIcon
            anchors.margins: -8
            accessibleName: qsTr("a11y.remove_driver") + " " + root.number
            onClicked: root.removeTapped(root.position)
        }
    }
}
