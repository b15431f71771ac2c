import QtQuick
import QtQuick.Controls
import Marlevo

// The debug screen: opens the log viewer and asks the server for a test push to the token saved
// at start-up. The push request's outcome is shown under its button.
Page {
    id: screen
    objectName: "TestScreenView"

    property RoutePage routePage: null
    property TestCubit cubit: null
    readonly property var router: routePage ? routePage.router : null
    readonly property bool failed: !!cubit && cubit.status.hasError

    function openTalkerScreen() { DebugTools.openTalkerScreen(screen.router) }
    function requestTestPush() {
        if (screen.cubit) screen.cubit.getTestPushNotification(screen.cubit.pushToken)
    }

    background: Rectangle { color: AppTheme.white }

    header: PageAppBar {
        title: qsTr("debug_tools.title")
        backgroundColor: AppTheme.pageBackground
        alwaysStyled: true
        router: screen.router
        leading: screen.router && screen.router.canGoBack ? backButton : null
    }

    // The toolkit's plain back button (not the app's arrow).
    Component {
        id: backButton
        Item {
            objectName: "defaultBackButton"
            width: 48
            height: 48
            Text {
                anchors.centerIn: parent
                text: "\u2190"
                font.pixelSize: 24
                color: AppTheme.black
            }
            AppTapArea {
                anchors.fill: parent
                accessibleName: qsTr("a11y.back")
                onClicked: screen.router.pop()
            }
        }
    }

    Flickable {
        id: list
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 20 * AppScale.widthFactor
            width: list.width - 2 * 20 * AppScale.widthFactor
            topPadding: 30 * AppScale.heightFactor
            bottomPadding: 30 * AppScale.heightFactor
            spacing: 0

            AppLargeButton {
                objectName: "openTalkerButton"
                text: qsTr("debug_tools.open_log")
                onClicked: screen.openTalkerScreen()
            }
            Item { width: 1; height: 20 }
            AppLargeButton {
                objectName: "testPushButton"
                text: qsTr("debug_tools.test_push")
                enabled: screen.cubit !== null && !screen.cubit.waiting
                onClicked: screen.requestTestPush()
            }
            AppText {
                objectName: "testPushStatus"
                width: column.width
                topPadding: 12
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                textStyle: AppTextStyle.body2Regular
                color: screen.failed ? AppTheme.error : AppTheme.black
                text: {
                    if (!screen.cubit) return ""
                    const s = screen.cubit.status
                    if (s.waiting) return qsTr("debug_tools.push_waiting")
                    if (s.hasError) return Loc.revision >= 0 ? Loc.text("debug_tools.push_failed", [s.error.message]) : ""
                    if (s.hasData) return qsTr("debug_tools.push_done")
                    return ""
                }
            }
        }
    }
}
