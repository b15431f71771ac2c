import QtQuick
import Marlevo

// The insured-event report: the policy number, the reporter's name and contacts (filled from the
// user once), the event date and its circumstances, each checked as typed. The values and the
// checks live in `form`; the spinner stands in while the report is sent.
Rectangle {
    id: screen
    objectName: "PolicyReportScreen"
    property RoutePage routePage
    required property PolicyReportForm form
    property bool validated: false
    color: AppTheme.white

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("insurance_case")
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.form.waiting
    }

    Flickable {
        id: page
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: !screen.form.waiting
        contentHeight: fields.implicitHeight + 74 * AppScale.heightFactor
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: fields
            x: 16 * AppScale.widthFactor
            y: 24 * AppScale.heightFactor
            width: page.width - 32 * AppScale.widthFactor
            spacing: 16 * AppScale.heightFactor

            AppTextField {
                objectName: "themeField"
                width: parent.width
                label: qsTr("hint_theme_appeal")
                text: qsTr("insurance_case")
                field.readOnly: true
                // The mark only shows that this is a choice; there is one.
                trailing: Component {
                    AppSvg { image: Assets.icDropdown }
                }
            }
            AppTextField {
                id: numberField
                objectName: "numberField"
                width: parent.width
                label: qsTr("insurance_contract_number")
                text: screen.form.number
                inputMethodHints: Qt.ImhDigitsOnly
                formatters: [AppFormatters.PolicyNumberFormatter]
                validatorKind: AppValidators.PolicyNumberValidator
                onEdited: (value) => screen.form.setField(PolicyReportForm.Number, value)
            }
            AppTextField {
                id: lastnameField
                objectName: "lastnameField"
                width: parent.width
                label: qsTr("lastname")
                text: screen.form.lastname
                validatorKind: AppValidators.EmptyFieldValidator
                onEdited: (value) => screen.form.setField(PolicyReportForm.Lastname, value)
            }
            AppTextField {
                id: firstnameField
                objectName: "firstnameField"
                width: parent.width
                label: qsTr("firstname")
                text: screen.form.firstname
                validatorKind: AppValidators.EmptyFieldValidator
                onEdited: (value) => screen.form.setField(PolicyReportForm.Firstname, value)
            }
            AppTextField {
                id: patronymicField
                objectName: "patronymicField"
                width: parent.width
                label: qsTr("patronymic")
                text: screen.form.patronymic
                validatorKind: AppValidators.EmptyFieldValidator
                onEdited: (value) => screen.form.setField(PolicyReportForm.Patronymic, value)
            }
            AppTextField {
                id: phoneField
                objectName: "phoneField"
                width: parent.width
                label: qsTr("phone_number") + "*"
                text: screen.form.phone
                inputMethodHints: Qt.ImhDialableCharactersOnly
                formatters: [AppFormatters.PhoneNumberFormatter]
                validatorKind: AppValidators.PhoneValidator
                onEdited: (value) => screen.form.setField(PolicyReportForm.Phone, value)
            }
            AppTextField {
                id: emailField
                objectName: "emailField"
                width: parent.width
                label: AppUtils.capitalize(qsTr("email")) + "*"
                text: screen.form.email
                inputMethodHints: Qt.ImhEmailCharactersOnly
                validatorKind: AppValidators.EmailValidator
                onEdited: (value) => screen.form.setField(PolicyReportForm.Email, value)
            }
            AppTextField {
                id: dateField
                objectName: "eventDateField"
                width: parent.width
                label: AppUtils.capitalize(qsTr("event_date")) + "*"
                text: screen.form.eventDate
                inputMethodHints: Qt.ImhDigitsOnly
                formatters: [AppFormatters.BirthDateFormatter]
                externalError: screen.form.eventDateError
                onEdited: (value) => screen.form.setField(PolicyReportForm.EventDate, value)
            }
            PolicyTextArea {
                id: circumstancesField
                objectName: "circumstancesField"
                width: parent.width
                label: AppUtils.capitalize(qsTr("circumstances_of_the_incident")) + "*"
                text: screen.form.circumstances
                maxLength: screen.form.circumstancesLimit
                errorText: screen.validated || screen.form.circumstances.length > 0
                           ? screen.form.errorOf(PolicyReportForm.Circumstances) : ""
                onEdited: (value) => screen.form.setField(PolicyReportForm.Circumstances, value)
            }
            Item { width: 1; height: 8 * AppScale.heightFactor }
            AppLargeButton {
                objectName: "submitButton"
                text: qsTr("submit_an_application")
                onClicked: {
                    for (const f of [numberField, lastnameField, firstnameField, patronymicField, phoneField, emailField, dateField])
                        f.forcedValidation = true
                    screen.validated = true
                    screen.form.send()
                }
            }
            AppPersonalDataLabel { width: parent.width }
        }
    }
}
