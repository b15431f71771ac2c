import QtQuick
import Marlevo

// Ask for a new password by phone number or e-mail; only the active tab's field is validated.
Rectangle {
    id: screen
    property RoutePage routePage
    required property RecoveryBloc bloc
    property int currentTab: 0
    color: AppTheme.white

    function rootRouter() {
        let r = screen.routePage ? screen.routePage.router : null
        while (r && r.parentRouter) r = r.parentRouter
        return r
    }

    Connections {
        target: screen.bloc
        function onDone() {
            const r = screen.rootRouter()
            if (r && r.popUntilRoot) r.popUntilRoot()
            Overlays.showComplete(qsTr("new_password_sent"), qsTr("password_sent_to_email"))
        }
        function onFailed(message, code) { Overlays.showError(message, code) }
    }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("restore_password")
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator { anchors.centerIn: parent; visible: screen.bloc.waiting }

    Item {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: !screen.bloc.waiting

        Rectangle {
            id: tabBar
            objectName: "recoveryTabBar"
            x: 16; y: 16
            width: parent.width - 32
            height: 32
            radius: 8
            color: AppTheme.pageBackground
            Row {
                anchors.fill: parent
                Repeater {
                    model: ["short_phone", "short_email"]
                    Rectangle {
                        required property int index
                        required property string modelData
                        objectName: "recoveryTab" + index
                        width: tabBar.width / 2
                        height: tabBar.height
                        radius: 8
                        color: screen.currentTab === index ? AppTheme.brand : "transparent"
                        AppText {
                            Accessible.ignored: true
                            anchors.centerIn: parent
                            text: qsTr(parent.modelData)
                            textStyle: AppTextStyle.body2Bold.withColor(screen.currentTab === parent.index ? AppTheme.white : AppTheme.black)
                        }
                        AppTapArea {
                            anchors.fill: parent
                            accessibleName: qsTr(parent.modelData)
                            accessibleRole: Accessible.PageTab
                            onClicked: screen.currentTab = parent.index
                        }
                    }
                }
            }
        }

        Column {
            id: page
            anchors { top: tabBar.bottom; left: parent.left; right: parent.right }
            padding: 16
            spacing: 0
            readonly property bool phone: screen.currentTab === 0
            Item { width: 1; height: 60 }
            AppText {
                width: page.width - 32
                text: page.phone ? qsTr("enter_phone") : qsTr("enter_email")
                textStyle: AppTextStyle.headline3Medium.withColor(AppTheme.black)
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: 10 }
            AppText {
                width: page.width - 32
                text: page.phone ? qsTr("recover_phone_title") : qsTr("recover_email_title")
                textStyle: AppTextStyle.body1Regular.withColor(AppTheme.lineDark)
                wrapMode: Text.WordWrap
            }
            AppTextField {
                id: phoneField
                objectName: "recoveryPhoneField"
                visible: page.phone
                width: page.width - 32
                label: qsTr("phone_number")
                text: "+7"
                formatters: [AppFormatters.PhoneNumberFormatter]
                inputMethodHints: Qt.ImhDialableCharactersOnly
                validatorKind: AppValidators.PhoneValidator
            }
            AppTextField {
                id: emailField
                objectName: "recoveryEmailField"
                visible: !page.phone
                width: page.width - 32
                label: qsTr("user_email")
                inputMethodHints: Qt.ImhEmailCharactersOnly
                validatorKind: AppValidators.EmailValidator
            }
            Item { width: 1; height: 40 }
            AppLargeButton {
                objectName: "proceedButton"
                width: page.width - 32
                text: qsTr("proceed")
                onClicked: {
                    const field = page.phone ? phoneField : emailField
                    if (field.validate()) screen.bloc.add(field.text)
                }
            }
        }
    }
}
