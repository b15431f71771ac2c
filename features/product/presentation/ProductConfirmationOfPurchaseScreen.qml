import QtQuick
import QtQuick.Controls
import Marlevo

// The e-mail code page of a travel purchase: the back office sent a code to the policyholder's
// e-mail; the code typed here confirms the purchase again. The page object decides what an answer
// does (stay with a banner, or close and open the payment page).
Page {
    id: screen
    objectName: "ProductConfirmationOfPurchaseScreen"

    required property ProductConfirmationOfPurchasePage page
    property RoutePage routePage: null

    background: Rectangle { color: AppTheme.white }

    header: ProductAppBar {
        drafts: screen.page.drafts
        router: screen.routePage ? screen.routePage.router : null
    }

    function confirm() {
        if (!codeField.validate()) return
        screen.page.confirm(codeField.text)
    }

    AppProgressIndicator {
        objectName: "confirmationProgress"
        anchors.centerIn: parent
        visible: screen.page.loading
    }

    Column {
        objectName: "confirmationForm"
        visible: !screen.page.loading
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor
        topPadding: 24 * AppScale.heightFactor
        bottomPadding: 24 * AppScale.heightFactor
        spacing: 16 * AppScale.heightFactor

        AppText {
            width: parent.width
            text: qsTr("confirm_email")
            textStyle: KitTextStyles.confirmationOfPurchaseTitle
        }
        AppText {
            objectName: "codeExplanation"
            width: parent.width
            textFormat: Text.StyledText
            text: qsTr("confirm_email_text") + " <font color=\"" + AppTheme.brand + "\">"
                  + screen.page.emailHtml + "</font>"
            textStyle: KitTextStyles.confirmationOfPurchaseText
        }
        ProductPasswordTextField {
            id: codeField
            objectName: "codeField"
            width: parent.width
        }
        AppLargeButton {
            objectName: "confirmButton"
            text: qsTr("confirm")
            onClicked: screen.confirm()
        }
    }
}
