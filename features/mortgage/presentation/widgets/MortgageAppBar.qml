import QtQuick
import Marlevo

// The app bar of every page of the mortgage flow: the back arrow pops the page, "out" opens the
// exit dialog. Titled "policyholder_form.caption" unless the page gives its own title.
PageAppBar {
    id: bar
    objectName: "MortgageAppBar"
    property string titleKey: "policyholder_form.caption"

    title: qsTr(bar.titleKey)
    titleStyle: AppTextStyle.body2Bold
    backgroundColor: AppTheme.pageBackground
    whiteContent: false
    backArrow: true
    alwaysStyled: true
    implicitHeight: 56 * AppScale.heightFactor

    AppSmallButton {
        objectName: "mortgageOutAction"
        height: bar.height
        text: qsTr("out")
        textStyle: KitTextStyles.scaffoldActionsTextStyle
        color: AppTheme.black
        onClicked: MortgageExit.show(bar.router)
    }
    Item {
        width: 16
        height: 1
    }
}
