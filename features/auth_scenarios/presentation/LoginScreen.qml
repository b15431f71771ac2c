import QtQuick
import Marlevo

// Log in with a phone number or e-mail and a password; success returns to the root screen.
Rectangle {
    id: screen
    property RoutePage routePage
    required property LoginCubit cubit
    color: AppTheme.white

    Connections {
        target: screen.cubit
        function onLoginSucceeded() {
            if (screen.routePage && screen.routePage.stackRouter)
                screen.routePage.stackRouter.popUntilRoot()
        }
        function onLoginFailed(message, code) { Overlays.showError(message, code) }
    }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("enter")
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.cubit.waiting
    }

    Flickable {
        id: body
        objectName: "loginBody"
        visible: !screen.cubit.waiting
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 16
            width: body.width - 32
            spacing: 0
            // The free height is shared out between the gaps in these proportions; with no free
            // height the gaps close and the page scrolls.
            readonly property var ratios: [10, 10, 20, 25, 26, 30, 35, 250]
            readonly property real fixedHeight: title.height + subtitle.height + usernameField.height
                                                + passwordField.height + forgotButton.height + comeInButton.height
                                                + registerLabel.height
            readonly property real freeHeight: Math.max(0, body.height - fixedHeight)
            function gap(i: int): real { return freeHeight * ratios[i] / 406 }

            Item { width: 1; height: column.gap(0) }
            AppText {
                id: title
                width: parent.width
                text: qsTr("login_page_title")
                textStyle: AppTextStyle.headline3Medium.withColor(AppTheme.black)
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: column.gap(1) }
            AppText {
                id: subtitle
                width: parent.width
                text: qsTr("login_page_subtitle")
                textStyle: AppTextStyle.body1Regular.withColor(AppTheme.lineDark)
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: column.gap(2) }
            AppTextField {
                id: usernameField
                objectName: "usernameField"
                width: parent.width
                label: qsTr("phone_number") + "/" + qsTr("email")
                text: screen.cubit.username
                validatorKind: AppValidators.EmptyFieldValidator
                onEdited: function (value) { screen.cubit.setUsername(value) }
            }
            Item { width: 1; height: column.gap(3) }
            PasswordTextField {
                id: passwordField
                objectName: "passwordField"
                width: parent.width
                text: screen.cubit.password
                onEdited: function (value) { screen.cubit.setPassword(value) }
            }
            Item { width: 1; height: column.gap(4) }
            AppSmallButton {
                id: forgotButton
                objectName: "forgotPasswordButton"
                text: qsTr("forgot_your_password")
                textStyle: AppTextStyle.body2Regular.withColor(AppTheme.lineDark)
                onClicked: if (screen.routePage) screen.routePage.router.pushNamed("RecoveryPasswordRoute")
            }
            Item { width: 1; height: column.gap(5) }
            AppLargeButton {
                id: comeInButton
                objectName: "comeInButton"
                text: qsTr("come_in")
                onClicked: {
                    screen.cubit.reportLoginPressed()
                    const okUser = usernameField.validate()
                    const okPassword = passwordField.validate()
                    if (okUser && okPassword)
                        screen.cubit.startLogin(screen.cubit.password, screen.cubit.username)
                }
            }
            Item { width: 1; height: column.gap(6) }
            Item {
                id: registerLabel
                objectName: "registerLabel"
                width: parent.width
                height: bottomRow.implicitHeight + 60
                Row {
                    id: bottomRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    AppText { text: qsTr("login_page_bottom_title"); textStyle: AppTextStyle.body1Regular.withColor(AppTheme.black) }
                    AppText { Accessible.ignored: true; text: qsTr("register"); textStyle: AppTextStyle.body1Bold.withColor(AppTheme.brand) }
                }
                AppTapArea {
                    anchors.fill: parent
                    accessibleName: qsTr("register")
                    onClicked: if (screen.routePage) screen.routePage.router.pushNamed("RegisterUserRoute")
                }
            }
            Item { width: 1; height: column.gap(7) }
        }
    }
}
