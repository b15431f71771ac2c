import QtQuick
import Marlevo

// A chip of a picked value: a light grey box with the text on one line and a grey cross; a tap
// anywhere on it removes the value.
Rectangle {
    id: root
    property string text
    signal remove()

    implicitWidth: row.implicitWidth + 16 * AppScale.widthFactor
    implicitHeight: 32 * AppScale.heightFactor
    radius: 4 * AppScale.radiusFactor
    color: AppTheme.pageBackground

    Row {
        id: row
        x: 8 * AppScale.widthFactor
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8 * AppScale.widthFactor
        AppText {
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            maximumLineCount: 1
        }
        AppSvg {
            anchors.verticalCenter: parent.verticalCenter
            image: Assets.icCrossClose
            color: AppTheme.inactive
            boxWidth: 24 * AppScale.widthFactor
            boxHeight: 24 * AppScale.heightFactor
        }
    }
    AppTapArea {
        anchors.fill: parent
        accessibleName: root.text
        onClicked: root.remove()
    }
}
