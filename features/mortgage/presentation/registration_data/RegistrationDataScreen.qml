import QtQuick
import Marlevo

// The policy period and the loan agreement. The end of the policy is worked out from its start
// when the start field is left; the fields check themselves from the first edit on.
Item {
    id: screen
    objectName: "RegistrationDataScreen"
    required property RegistrationDataPage page
    property RoutePage routePage: null
    property bool showErrors: false

    Connections {
        target: screen.page
        function onShowFieldErrors() { screen.showErrors = true }
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    MortgageAppBar {
        id: bar
        width: parent.width
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        id: flick
        objectName: "registrationDataForm"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            y: 16
            width: flick.width - 32 * AppScale.widthFactor
            spacing: 12 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("registration_data").toUpperCase()
                textStyle: AppTextStyle.body1Bold
                wrapMode: Text.WordWrap
            }
            RegistrationDataField {
                id: start
                objectName: "startOfPolicyField"
                page: screen.page
                valueField: RegistrationDataPage.StartOfPolicy
                label: qsTr("start_of_policy")
                dateMask: true
                showErrors: screen.showErrors
            }
            Connections {
                target: start.field
                function onActiveFocusChanged() {
                    if (!start.field.activeFocus) screen.page.startOfPolicyLeft()
                }
            }
            RegistrationDataField {
                objectName: "endOfPolicyField"
                page: screen.page
                valueField: RegistrationDataPage.EndOfPolicy
                label: qsTr("end_of_policy")
                readOnly: true
                showErrors: screen.showErrors
            }
            RegistrationDataField {
                objectName: "loanAgreementNumberField"
                page: screen.page
                valueField: RegistrationDataPage.LoanAgreementNumber
                label: qsTr("loan_agreement_number")
                showErrors: screen.showErrors
            }
            Row {
                width: parent.width
                spacing: 8
                AppSvg {
                    id: noteIcon
                    image: Assets.icInfo
                }
                AppText {
                    width: parent.width - noteIcon.width - 8
                    text: qsTr("if_the_contract_number_is_unknown")
                    textStyle: AppTextStyle.body2Regular
                    color: AppTheme.inactive
                    wrapMode: Text.WordWrap
                }
            }
            RegistrationDataField {
                objectName: "loanAgreementDateField"
                page: screen.page
                valueField: RegistrationDataPage.LoanAgreementDate
                label: qsTr("starting_date_of_loan_agreement")
                dateMask: true
                showErrors: screen.showErrors
            }
            AppLargeButton {
                objectName: "registrationFurther"
                width: parent.width
                text: qsTr("onboarding_further_button")
                onClicked: screen.page.further()
            }
        }
    }
}
