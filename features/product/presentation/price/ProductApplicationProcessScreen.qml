import QtQuick
import Marlevo

// Shown after a manual travel application was sent: the illustration, the title, the text and
// the button that returns to the root page. The system back does the same.
Item {
    id: screen
    objectName: "ProductApplicationProcessScreen"

    property RoutePage routePage: null

    function toRoot() { ProductExit.leave(screen.routePage ? screen.routePage.router : null) }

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
            objectName: "applicationIllustration"
            anchors.horizontalCenter: parent.horizontalCenter
            image: Assets.icApplicationProcess
        }
        AppText {
            objectName: "applicationTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("application_process.title")
            textStyle: AppTextStyle.headline3Medium
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("application_process.text")
            textStyle: AppTextStyle.body2Regular
            color: AppTheme.lineDark
        }
        AppLargeButton {
            objectName: "applicationDone"
            text: qsTr("application_process.button")
            onClicked: screen.toRoot()
        }
    }
}
