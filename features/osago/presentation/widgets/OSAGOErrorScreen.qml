import QtQuick
import Marlevo

// The page shown when the back office fails in a way the timeline cannot explain. No retry: the
// customer leaves by the back arrow or "out". On Android and iOS it offers the insurer's site.
Item {
    id: screen
    objectName: "OSAGOErrorScreen"
    property RoutePage routePage: null
    readonly property bool siteButtonShown: OSAGOKit.isMobilePlatform()

    OSAGOScaffold {
        id: scaffold
        anchors.fill: parent
        router: screen.routePage ? screen.routePage.router : null
        outHidden: false
        titleShown: true
        implyLeading: true

        Flickable {
            anchors.fill: parent
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: 16
                width: parent.width - 32
                topPadding: 16
                bottomPadding: 16

                Item { width: 1; height: 160 }
                AppSvg {
                    objectName: "errorIcon"
                    image: Assets.icAttention
                }
                Item { width: 1; height: 24 }
                AppText {
                    objectName: "errorTitle"
                    width: parent.width
                    text: qsTr("error_screen_title")
                    textStyle: OSAGOTextStyles.errorScreenTitleTextStyle
                }
                Item { width: 1; height: 6 }
                AppText {
                    objectName: "errorText"
                    width: parent.width
                    text: qsTr("error_screen_text")
                    textStyle: OSAGOTextStyles.errorScreenTextStyle
                }
                Item { width: 1; height: 40 }
                AppLargeButton {
                    objectName: "goToSiteButton"
                    visible: screen.siteButtonShown
                    buttonHeight: 54
                    text: qsTr("go_to_the_site")
                    textStyle: OSAGOTextStyles.goToSite
                    onClicked: RoutingUtils.openUrl(OSAGOKit.insurerSiteUrl, screen, scaffold.router)
                }
            }
        }
    }
}
