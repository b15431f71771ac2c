import QtQuick
import Marlevo

// The request was accepted: the picture, the title and the button that brings the flow back to
// its history, loaded again so that the new request is listed.
Rectangle {
    id: screen
    objectName: "KBMRequestSuccessScreen"
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null
    color: AppTheme.white

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("kbm_disagreement_form")
        backArrow: true
        alwaysStyled: true
        router: screen.router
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
            wrapMode: Text.WordWrap
            text: qsTr("application_process.title")
            textStyle: AppTextStyle.headline3Medium
        }
        Item { width: 1; height: 100 * AppScale.heightFactor }
        AppLargeButton {
            objectName: "successButton"
            text: qsTr("application_process.button")
            onClicked: KBMFlow.backToHistory(screen.router)
        }
    }
}
