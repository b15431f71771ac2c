import QtQuick
import Marlevo

// The e-mail code of a policy payment: the back office sent a code to the user's e-mail; the
// code typed here is sent with the payment request again. The page object decides what an answer
// does (stay with a banner, or close and open the payment page).
Item {
    id: screen
    objectName: "PolicyConfirmationOfPurchaseScreen"

    required property PolicyConfirmationOfPurchasePage page
    property RoutePage routePage: null

    function confirm() {
        if (!codeField.validate()) return
        screen.page.confirm(codeField.text)
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    PageAppBar {
        id: bar
        width: parent.width
        title: qsTr("confirmation_of_purchase")
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator {
        objectName: "confirmationProgress"
        anchors.centerIn: parent
        visible: screen.page.loading
    }

    Column {
        objectName: "confirmationForm"
        visible: !screen.page.loading
        anchors.top: bar.bottom
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor
        topPadding: 24 * AppScale.heightFactor
        bottomPadding: 24 * AppScale.heightFactor
        spacing: 16 * AppScale.heightFactor

        AppText {
            width: parent.width
            text: qsTr("enter_cod")
            textStyle: AppTextStyle.headline4Medium
        }
        AppText {
            objectName: "codeExplanation"
            width: parent.width
            text: qsTr("policy_enter_cod_text") + " " + screen.page.email
            textStyle: AppTextStyle.body2Regular
        }
        PasswordTextField {
            id: codeField
            objectName: "codeField"
            width: parent.width
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData | Qt.ImhPreferLatin
        }
        AppLargeButton {
            objectName: "confirmButton"
            text: qsTr("confirm")
            onClicked: screen.confirm()
        }
    }
}
