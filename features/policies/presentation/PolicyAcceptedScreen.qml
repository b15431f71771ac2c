import QtQuick
import Marlevo

// Shown over the change request once it was sent: the illustration, the title, the text and the
// button back to the root page. The system back does the same, never back to the request.
Item {
    id: screen
    objectName: "PolicyAcceptedScreen"
    property RoutePage routePage
    required property PolicyAcceptedActions actions

    function toRoot() { screen.actions.toRoot(screen.routePage ? screen.routePage.router : null) }

    focus: true
    Keys.onBackPressed: (event) => { screen.toRoot(); event.accepted = true }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * 16 * AppScale.widthFactor
        spacing: 16 * AppScale.heightFactor

        AppSvg {
            anchors.horizontalCenter: parent.horizontalCenter
            image: Assets.icApplicationProcess
        }
        AppText {
            objectName: "acceptedTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("make_changes_accepted.title")
            textStyle: AppTextStyle.headline3Medium
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("make_changes_accepted.text")
            textStyle: AppTextStyle.body2Regular
            color: AppTheme.lineDark
        }
        AppLargeButton {
            objectName: "acceptedDone"
            text: qsTr("application_process.button")
            onClicked: screen.toRoot()
        }
    }
}
