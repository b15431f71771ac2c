import QtQuick
import Marlevo

// The written appeal: theme, type, name, contacts, the message and the policy it concerns. The
// form's values and rules live in `form`; the spinner stands in while the appeal is sent.
Rectangle {
    id: screen
    objectName: "FeedbackScreen"
    property RoutePage routePage
    required property FeedbackFormModel form
    color: AppTheme.white

    function pick(items: list<string>, current: string, title: string, field: int) {
        const handle = Overlays.showItemPicker({ items: items, initialItem: current, title: title })
        handle.finished.connect(function (cancelled, result) {
            if (cancelled) return
            const chosen = result === undefined || result === null ? "" : String(result)
            if (field === 0) screen.form.chooseTheme(chosen)
            else if (field === 1) screen.form.chooseType(chosen)
            else screen.form.setField(FeedbackFormModel.PolicyText, chosen)
        })
    }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("feedback")
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.form.sending
    }

    Flickable {
        id: page
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: !screen.form.sending
        contentHeight: fields.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: fields
            x: 16; y: 16
            width: page.width - 32
            spacing: 22

            AppTextField {
                id: themeField
                objectName: "themeField"
                width: parent.width
                label: qsTr("hint_theme_appeal") + "*"
                text: screen.form.theme
                field.readOnly: true
                externalError: screen.form.themeError
                AppTapArea {
                    anchors.fill: parent
                    accessibleName: qsTr("hint_theme_appeal")
                    onClicked: screen.pick(screen.form.themes, screen.form.theme, qsTr("please_select_a_theme"), 0)
                }
            }
            AppTextField {
                objectName: "typeField"
                width: parent.width
                label: qsTr("hint_view_appeal")
                text: screen.form.type
                field.readOnly: true
                AppTapArea {
                    anchors.fill: parent
                    accessibleName: qsTr("hint_view_appeal")
                    onClicked: screen.pick(screen.form.types, screen.form.type, qsTr("please_select_a_type"), 1)
                }
            }
            AppTextField {
                id: surnameField
                objectName: "surnameField"
                width: parent.width
                label: qsTr("lastname") + "*"
                text: screen.form.surname
                formatters: [AppFormatters.NameFormatter]
                validatorKind: AppValidators.EmptyFieldValidator
                onEdited: (value) => screen.form.setField(FeedbackFormModel.Surname, value)
            }
            AppTextField {
                id: nameField
                objectName: "nameField"
                width: parent.width
                label: qsTr("user_name") + "*"
                text: screen.form.name
                formatters: [AppFormatters.NameFormatter]
                validatorKind: AppValidators.EmptyFieldValidator
                onEdited: (value) => screen.form.setField(FeedbackFormModel.Name, value)
            }
            AppTextField {
                objectName: "patronymicField"
                width: parent.width
                label: screen.form.authorized ? qsTr("patronymic") : qsTr("patronymic_not_auth")
                text: screen.form.patronymic
                formatters: [AppFormatters.NameFormatter]
                onEdited: (value) => screen.form.setField(FeedbackFormModel.Patronymic, value)
            }
            AppTextField {
                id: phoneField
                objectName: "phoneField"
                width: parent.width
                label: qsTr("user_phone") + "*"
                text: screen.form.phone
                inputMethodHints: Qt.ImhDialableCharactersOnly
                formatters: [AppFormatters.PhoneNumberFormatter]
                validatorKind: AppValidators.PhoneValidator
                onEdited: (value) => screen.form.setField(FeedbackFormModel.Phone, value)
            }
            AppTextField {
                id: emailField
                objectName: "emailField"
                width: parent.width
                label: qsTr("user_email") + "*"
                text: screen.form.email
                inputMethodHints: Qt.ImhEmailCharactersOnly
                validatorKind: AppValidators.EmailValidator
                onEdited: (value) => screen.form.setField(FeedbackFormModel.Email, value)
            }
            AppTextField {
                id: textField
                objectName: "textField"
                width: parent.width
                label: qsTr("text_appeal") + "*"
                text: screen.form.text
                validatorKind: AppValidators.EmptyFieldValidator
                onEdited: (value) => screen.form.setField(FeedbackFormModel.Text, value.substring(0, 1000))
            }
            AppSwitchTile {
                objectName: "validPolicySwitch"
                width: parent.width
                label: qsTr("valid_policy")
                value: screen.form.isValidPolicy
                onToggled: (on) => screen.form.setValidPolicy(on)
            }
            AppTextField {
                id: policyField
                objectName: "policyField"
                width: parent.width
                visible: screen.form.isValidPolicy
                readonly property bool noPolicies: screen.form.authorized && screen.form.policyChoices.length < 2
                label: screen.form.authorized ? qsTr("select_policy") + "*" : qsTr("enter_policy") + "*"
                text: noPolicies ? qsTr("no_active_policies") : screen.form.policyText
                enabled: !noPolicies
                field.readOnly: screen.form.authorized
                inputMethodHints: Qt.ImhDigitsOnly
                formatters: screen.form.authorized ? [] : [AppFormatters.PolicyNumberFormatter]
                externalError: screen.form.policyError
                onEdited: (value) => screen.form.setField(FeedbackFormModel.PolicyText, value)
                AppTapArea {
                    anchors.fill: parent
                    visible: screen.form.authorized && !policyField.noPolicies
                    accessibleName: qsTr("select_policy")
                    onClicked: screen.pick(screen.form.policyChoices, screen.form.policyText, qsTr("select_policy"), 2)
                }
            }
            Item { width: 1; height: 18 }
            AppSwitchTile {
                objectName: "clientSwitch"
                width: parent.width
                visible: !screen.form.authorized
                label: qsTr("i_am_a_client_of_the_company")
                value: screen.form.isClientCompany
                onToggled: (on) => screen.form.setClientCompany(on)
            }
            AppLargeButton {
                objectName: "sendButton"
                width: parent.width
                text: qsTr("send_message")
                onClicked: {
                    for (const f of [themeField, surnameField, nameField, phoneField, emailField, textField, policyField])
                        f.forcedValidation = true
                    screen.form.send()
                }
            }
            AppPersonalDataLabel { width: parent.width }
        }
    }
}
