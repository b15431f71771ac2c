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
    function wrongField(form, key) { return Loc.text("wrong." + form) + " " + qsTr(key).toLowerCase() }

    function escaped(text) {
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
        property string key
        width: parent ? parent.width : 0
        textStyle: AppTextStyle.body1Regular.withColor("black")

        function setInitialText(value) {
            formField.text = value
            formField._lastText = value
        }
        onEdited: function (value) { if (formField.cubit) formField.cubit.updateField(formField.key, value) }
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
                key: "lastname"
                formatter: "nameFormatter"
                label: qsTr("lastname")
                validator: function (v) { return AppValidators.validate("nameValid", v, screen.wrongField("female", "lastname")) }
                Component.onCompleted: setInitialText(screen.cubit.state.registerUserEntity.lastname)
            }
            FormField {
                id: firstnameField
                cubit: screen.cubit
                objectName: "firstnameField"
                key: "firstname"
                formatter: "nameFormatter"
                label: qsTr("firstname")
                validator: function (v) { return AppValidators.validate("nameValid", v, screen.wrongField("other", "firstname")) }
                Component.onCompleted: setInitialText(screen.cubit.state.registerUserEntity.firstname)
            }
            FormField {
                id: patronymicField
                cubit: screen.cubit
                objectName: "patronymicField"
                key: "patronymic"
                formatter: "nameFormatter"
                label: qsTr("patronymic")
                validator: function (v) { return AppValidators.validate("nameValid", v, screen.wrongField("other", "patronymic")) }
                Component.onCompleted: setInitialText(screen.cubit.state.registerUserEntity.patronymic)
            }
            FormField {
                id: policyNumberField
                cubit: screen.cubit
                objectName: "policyNumberField"
                key: "policyNumber"
                formatter: "policyNumberFormatter"
                label: qsTr("number_policy")
                inputMethodHints: Qt.ImhDigitsOnly
                validator: function (v) { return AppValidators.validate("contractNumberValidator", v) }
                Component.onCompleted: setInitialText(screen.cubit.state.registerUserEntity.policyNumber)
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
                        MouseArea {
                            objectName: "policyHelpButton"
                            anchors.fill: parent
                            onClicked: screen.showPolicyHelp()
                        }
                    }
                }
            }
            FormField {
                id: phoneField
                cubit: screen.cubit
                objectName: "phoneField"
                key: "phoneNumber"
                formatter: "phoneNumberFormatter"
                label: qsTr("phone_number")
                inputMethodHints: Qt.ImhDialableCharactersOnly
                validator: function (v) { return AppValidators.validate("phoneValidator", v) }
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
                key: "birthdate"
                formatter: "birthDateFormatter"
                label: qsTr("date_of_birth")
                inputMethodHints: Qt.ImhDigitsOnly
                validator: function (v) { return AppValidators.validate("dateOfBirthValidator", v) }
            }
            FormField {
                id: emailField
                cubit: screen.cubit
                objectName: "emailField"
                key: "email"
                label: qsTr("user_email") + " (" + qsTr("send_password") + ")"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                validator: function (v) { return AppValidators.validate("emailValidator", v) }
                Component.onCompleted: setInitialText(screen.cubit.state.registerUserEntity.email)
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
                    AppText { text: qsTr("enter"); textStyle: AuthTextStyles.bottomSubTitleTextStyle }
                }
                MouseArea {
                    anchors.fill: parent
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
            text: screen.escaped(qsTr("help_register_info_text")) + " <font color=\"#EF4123\">"
                  + screen.escaped(qsTr("support")) + "</font>"
            textStyle: AppTextStyle.body1Regular.withColor(AppTheme.lineDark)
            MouseArea {
                anchors.fill: parent
                onClicked: if (screen.helpHandle) screen.helpHandle.close("support")
            }
        }
    }
}
