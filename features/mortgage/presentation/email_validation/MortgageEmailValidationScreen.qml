import QtQuick
import Marlevo

// The e-mail code: the heading, where the code went, the code field and "confirm". Each tap sends
// the confirmation again with the code as typed.
Item {
    id: screen
    objectName: "MortgageEmailValidationScreen"
    required property MortgageEmailValidationPage page
    property RoutePage routePage: null

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    MortgageAppBar {
        id: bar
        width: parent.width
        router: screen.routePage ? screen.routePage.router : null
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 16 * AppScale.heightFactor
        x: 16 * AppScale.widthFactor
        width: parent.width - 32 * AppScale.widthFactor
        spacing: 16 * AppScale.heightFactor

        AppText {
            width: parent.width
            text: qsTr("enter_cod")
            textStyle: AppTextStyle.headline4Medium
        }
        Flow {
            width: parent.width
            spacing: 4 * AppScale.widthFactor
            AppText {
                text: qsTr("confirm_email_text")
                textStyle: AppTextStyle.body2Regular
            }
            AppText {
                objectName: "emailText"
                text: screen.page.email
                textFormat: Text.PlainText
                textStyle: AppTextStyle.body2Regular
                color: AppTheme.brand
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppTheme.brand
                }
            }
        }
        CheckedFormTextField {
            objectName: "codeField"
            width: parent.width
            label: qsTr("enter_cod")
            onTextChanged: screen.page.code = text
        }
        AppLargeButton {
            objectName: "confirmButton"
            width: parent.width
            enabled: !screen.page.busy
            text: qsTr("confirm")
            onClicked: screen.page.confirm()
        }
    }
}
