import QtQuick
import Marlevo

// A grey card of the SOS page: the icon, then the title over the subtitle; tapped anywhere.
Rectangle {
    id: tile
    property var icon
    property string title
    property string subtitle
    signal tapped()

    implicitWidth: 343 * AppScale.widthFactor
    implicitHeight: 90 * AppScale.heightFactor
    radius: 9
    color: AppTheme.pageBackground

    AppSvg {
        id: picture
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44
        boxWidth: 44; boxHeight: 44
        image: tile.icon
    }
    Column {
        anchors { left: picture.right; leftMargin: 12; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        AppText {
            Accessible.ignored: true
            width: parent.width
            text: tile.title
            textStyle: SosScreenTextStyles.titleTextStyle
        }
        AppText {
            width: parent.width
            text: tile.subtitle
            textStyle: SosScreenTextStyles.subtitleTextStyle
        }
    }
    AppTapArea {
        anchors.fill: parent
        accessibleName: tile.title
        accessibleLines: [tile.subtitle]
        onClicked: tile.tapped()
    }
}
