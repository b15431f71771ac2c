import QtQuick
import Marlevo

// The emergency page: the offices, and on Android and iOS the accident-help page and the
// emergency number. A round close button at the bottom leaves it.
Rectangle {
    id: screen
    objectName: "SosScreen"
    property RoutePage routePage
    required property ContentPageTools tools
    readonly property var router: screen.routePage ? screen.routePage.router : null
    color: AppTheme.white

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 120
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: body
            x: 16
            width: screen.width - 32
            topPadding: 177 * AppScale.heightFactor

            AppText {
                objectName: "sosMainText"
                width: parent.width
                text: qsTr("sos_main_text")
                textStyle: SosScreenTextStyles.mainTextTextStyle
                horizontalAlignment: Text.AlignLeft
            }
            Item { width: 1; height: 14 }
            Item { width: 1; height: 12 }
            SosListTile {
                objectName: "sosOfficesTile"
                width: parent.width
                icon: Assets.icShieldCircle
                title: qsTr("sos_tile_title_1")
                subtitle: qsTr("sos_tile_subtitle_1")
                onTapped: if (screen.router) screen.router.pushNamed("OfficesRoute")
            }
            Item { width: 1; height: 12; visible: screen.tools.mobile }
            SosListTile {
                objectName: "sosHelpTile"
                width: parent.width
                visible: screen.tools.mobile
                icon: Assets.icFlash
                title: qsTr("sos_tile_title_2")
                subtitle: qsTr("sos_tile_subtitle_2")
                onTapped: RoutingUtils.openUrl(screen.tools.accidentHelpUrl, screen)
            }
            Item { width: 1; height: 12; visible: screen.tools.mobile }
            SosListTile {
                objectName: "sosEmergencyTile"
                width: parent.width
                visible: screen.tools.mobile
                icon: Assets.icRing
                title: qsTr("sos_tile_title_3")
                subtitle: qsTr("sos_tile_subtitle_3")
                onTapped: RoutingUtils.openPhoneNumber(screen.tools.emergencyNumber)
            }
        }
    }

    Rectangle {
        id: closeButton
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 32 }
        width: 56; height: 56; radius: 28
        color: AppTheme.white
        border.color: AppTheme.pageBackground
        AppSvg {
            anchors.centerIn: parent
            image: Assets.icClose
            color: AppTheme.black
        }
        AppTapArea {
            objectName: "sosCloseButton"
            anchors.fill: parent
            accessibleName: qsTr("a11y.close")
            onClicked: if (screen.router) screen.router.pop()
        }
    }
}
