import QtQuick
import Marlevo

// The app bar of the form steps: the title, the back arrow (one page back) and "out", which asks
// before the whole flow is left.
PageAppBar {
    id: bar
    width: parent ? parent.width : 375 * AppScale.widthFactor
    title: qsTr("kbm_disagreement_form")
    backArrow: true
    alwaysStyled: true

    AppSmallButton {
        objectName: "outButton"
        text: qsTr("out")
        textStyle: AppTextStyle.body2Regular.withColor(AppTheme.brand)
        margin: ({ left: 12 * AppScale.widthFactor, top: 0, right: 12 * AppScale.widthFactor, bottom: 0 })
        onClicked: KBMFlow.showExitDialog(bar.router)
    }
}
