import QtQuick
import Marlevo

// Shown once the calculation request went through: the picture, the title and the button back
// to the root screen, which keeps the draft and the case as they are.
Item {
    id: screen
    objectName: "MortageCalculatorSuccessScreen"
    property RoutePage routePage: null

    function toRoot() { MortgageExit.leave(screen.routePage ? screen.routePage.router : null) }

    focus: true
    Keys.onBackPressed: (event) => { screen.toRoot(); event.accepted = true }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    PageAppBar {
        id: bar
        width: parent.width
        title: qsTr("mortgage_insurance")
        titleStyle: AppTextStyle.body1Bold
        alwaysStyled: true
        implyLeading: false
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * 16 * AppScale.widthFactor

        AppSvg {
            anchors.horizontalCenter: parent.horizontalCenter
            image: Assets.icApplicationProcess
        }
        Item { width: 1; height: 27 * AppScale.heightFactor }
        AppText {
            objectName: "successTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("application_process.title")
            textStyle: AppTextStyle.headline3Medium
        }
        Item { width: 1; height: 100 * AppScale.heightFactor }
        AppLargeButton {
            objectName: "successDone"
            width: parent.width
            text: qsTr("application_process.button")
            onClicked: screen.toRoot()
        }
    }
}
