import QtQuick
import QtQuick.Controls
import Marlevo

// The e-mail code screen: the back office sent a code to the policyholder's e-mail; the code
// typed here is stored and the purchase is confirmed again with it.
Page {
    id: screen
    objectName: "OSAGOConfirmationOfPurchaseScreen"

    required property OSAGOConfirmationOfPurchaseController controller
    property RoutePage routePage: null

    background: Rectangle { color: AppTheme.pageBackground }

    header: PageAppBar {
        title: qsTr("confirmation_of_purchase")
        backgroundColor: AppTheme.pageBackground
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    function confirm() {
        if (!codeField.validate()) return
        screen.controller.confirm(codeField.text)
    }

    Column {
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor
        topPadding: 24 * AppScale.heightFactor
        spacing: 16 * AppScale.heightFactor

        AppText {
            width: parent.width
            text: qsTr("enter_cod")
            textStyle: KitTextStyles.confirmationOfPurchaseTitle
        }
        AppText {
            objectName: "codeExplanation"
            width: parent.width
            text: qsTr("osago_enter_cod_text") + " " + screen.controller.email
            textStyle: KitTextStyles.confirmationOfPurchaseText
        }
        OSAGOPasswordTextField {
            id: codeField
            objectName: "codeField"
            width: parent.width
        }
        AppLargeButton {
            objectName: "confirmButton"
            text: qsTr("confirm")
            buttonHeight: 54
            onClicked: screen.confirm()
        }
    }
}
