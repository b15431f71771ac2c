import QtQuick
import Marlevo

// Registration: the customer's personal data go to the server, which mails a password to the
// given address; the code page then logs in with it.
Rectangle {
    id: screen
    objectName: "RegisterUserScreen"
    property RoutePage routePage
    required property RegisterCubit cubit
    required property AccountPageTools tools
    property var helpHandle: null
    color: AppTheme.white

    function pageRouter() { return screen.routePage ? screen.routePage.router : null }

    // "wrong" agrees with the field's noun, so its form is chosen per field.
    function wrongField(form: string, key: string): string { return Loc.text("wrong." + form) + " " + qsTr(key).toLowerCase() }

    function escaped(text: string): string {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    function showPolicyHelp() {
        const handle = Overlays.showInfoDialog(helpBody, qsTr("help_register_info_title"))
        screen.helpHandle = handle
        const tools = screen.tools
        const router = screen.pageRouter()
        // The support page opens only once the dialog has gone.
        handle.finished.connect(function (cancelled, result) {
            if (!cancelled && result === "support" && tools) tools.openSupport(router)
        })
    }

    function submit() {
        // Every field shows its error, not only the first invalid one.
        let valid = true
        for (const field of [lastnameField, firstnameField, patronymicField, policyNumberField, phoneField,
                             birthdateField, emailField])
            valid = field.validate() && valid
        if (valid) screen.cubit.startRegister()
    }

    Connections {
        target: screen.cubit
        function onRegistered() { screen.tools.openEnterCode(screen.pageRouter(), screen.cubit) }
        function onFailed(message, code) { Overlays.showError(message, code) }
    }

    // A form field whose text goes through its input formatter (AppTextField) and into the form's entity.
    component FormField: AppTextField {
        id: formField
        property RegisterCubit cubit: null
        // A RegisterCubit.Field.
        property int entityField: -1
        width: parent ? parent.width : 0
        textStyle: AppTextStyle.body1Regular.withColor(AppTheme.black)

        function setInitialText(value: string) {
            formField.text = value
        }
        onEdited: function (value) { if (formField.cubit && formField.entityField >= 0) formField.cubit.updateField(formField.entityField, value) }
    }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("register")
        router: screen.pageRouter()
    }

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.cubit.waiting
    }

    Flickable {
        id: body
        objectName: "registerBody"
        visible: !screen.cubit.waiting
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.y + column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 16
            y: 16
            width: body.width - 32

            AppText {
                width: parent.width
                text: qsTr("enter_your_personal_details")
                textStyle: RegisterUserTextStyles.titleTextStyle
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: 6 }
            AppText {
                width: parent.width
                text: qsTr("to_register")
                textStyle: RegisterUserTextStyles.subtitleTextStyle
                wrapMode: Text.WordWrap
            }

            FormField {
                id: lastnameField
                cubit: screen.cubit
                objectName: "lastnameField"
                entityField: RegisterCubit.Lastname
                formatters: [AppFormatters.NameFormatter]
                label: qsTr("lastname")
                validatorKind: AppValidators.NameValid
                validatorMessage: screen.wrongField("female", "lastname")
                Component.onCompleted: setInitialText(screen.cubit.form.lastname)
            }
            FormField {
                id: firstnameField
                cubit: screen.cubit
                objectName: "firstnameField"
                entityField: RegisterCubit.Firstname
                formatters: [AppFormatters.NameFormatter]
                label: qsTr("firstname")
                validatorKind: AppValidators.NameValid
                validatorMessage: screen.wrongField("other", "firstname")
                Component.onCompleted: setInitialText(screen.cubit.form.firstname)
            }
            FormField {
                id: patronymicField
                cubit: screen.cubit
                objectName: "patronymicField"
                entityField: RegisterCubit.Patronymic
                formatters: [AppFormatters.NameFormatter]
                label: qsTr("patronymic")
                validatorKind: AppValidators.NameValid
                validatorMessage: screen.wrongField("other", "patronymic")
                Component.onCompleted: setInitialText(screen.cubit.form.patronymic)
            }
            FormField {
                id: policyNumberField
                cubit: screen.cubit
                objectName: "policyNumberField"
                entityField: RegisterCubit.PolicyNumber
                formatters: [AppFormatters.PolicyNumberFormatter]
                label: qsTr("number_policy")
                inputMethodHints: Qt.ImhDigitsOnly
                validatorKind: AppValidators.ContractNumberValidator
                Component.onCompleted: setInitialText(screen.cubit.form.policyNumber)
                trailing: Component {
                    Item {
                        implicitWidth: 25
                        implicitHeight: 25
                        AppSvg {
                            anchors.centerIn: parent
                            image: Assets.icInfo
                            boxWidth: 25
                            boxHeight: 25
                        }
                        AppTapArea {
                            objectName: "policyHelpButton"
                            anchors.fill: parent
                            accessibleName: qsTr("help_register_info_title")
                            onClicked: screen.showPolicyHelp()
                        }
                    }
                }
            }
            FormField {
                id: phoneField
                cubit: screen.cubit
                objectName: "phoneField"
                entityField: RegisterCubit.PhoneNumber
                formatters: [AppFormatters.PhoneNumberFormatter]
                label: qsTr("phone_number")
                inputMethodHints: Qt.ImhDialableCharactersOnly
                validatorKind: AppValidators.PhoneValidator
                Connections {
                    target: phoneField.field
                    function onPressed() {
                        const prefilled = AppUtils.addTextToEmptyController(phoneField.text)
                        if (prefilled !== phoneField.text) {
                            phoneField.setInitialText(prefilled)
                            phoneField.field.cursorPosition = prefilled.length
                        }
                    }
                }
            }
            FormField {
                id: birthdateField
                cubit: screen.cubit
                objectName: "birthdateField"
                entityField: RegisterCubit.Birthdate
                formatters: [AppFormatters.BirthDateFormatter]
                label: qsTr("date_of_birth")
                inputMethodHints: Qt.ImhDigitsOnly
                validatorKind: AppValidators.DateOfBirthValidator
            }
            FormField {
                id: emailField
                cubit: screen.cubit
                objectName: "emailField"
                entityField: RegisterCubit.Email
                label: qsTr("user_email") + " (" + qsTr("send_password") + ")"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                validatorKind: AppValidators.EmailValidator
                Component.onCompleted: setInitialText(screen.cubit.form.email)
            }

            Item { width: 1; height: 32 }
            AppLargeButton {
                objectName: "registerNowButton"
                text: qsTr("register_now")
                onClicked: screen.submit()
            }
            Item { width: 1; height: 16 }
            AppPersonalDataLabel {
                objectName: "personalDataLabel"
                width: parent.width
            }
            Item { width: 1; height: 32 }

            // _BottomLabel: back to the login screen that opened the form.
            Item {
                objectName: "bottomLabel"
                width: parent.width
                height: bottomRow.implicitHeight + 50
                Row {
                    id: bottomRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    AppText { text: qsTr("already_registered") + "?"; textStyle: AuthTextStyles.bottomTitleTextStyle }
                    AppText { Accessible.ignored: true; text: qsTr("enter"); textStyle: AuthTextStyles.bottomSubTitleTextStyle }
                }
                AppTapArea {
                    anchors.fill: parent
                    accessibleName: qsTr("enter")
                    onClicked: { const r = screen.pageRouter(); if (r) r.pop() }
                }
            }
        }
    }

    Component {
        id: helpBody
        AppText {
            objectName: "policyHelpBody"
            width: parent ? parent.width : 0
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            text: screen.escaped(qsTr("help_register_info_text")) + " <font color=\"" + AppTheme.brand + "\">"
                  + screen.escaped(qsTr("support")) + "</font>"
            textStyle: AppTextStyle.body1Regular.withColor(AppTheme.lineDark)
            AppTapArea {
                anchors.fill: parent
                accessibleName: qsTr("support")
                onClicked: if (screen.helpHandle) screen.helpHandle.close("support")
            }
        }
    }
}
