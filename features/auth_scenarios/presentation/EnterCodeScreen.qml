import QtQuick
import Marlevo

// The last step of registration: the password mailed to the new customer logs them in with
// their e-mail address; success goes back to the root screen, logged in.
Rectangle {
    id: screen
    objectName: "EnterCodeScreen"
    property RoutePage routePage
    required property LoginCubit cubit
    // The registered user (without the token).
    required property userEntity user
    color: AppTheme.white

    function rootRouter() {
        let r = screen.routePage ? screen.routePage.router : null
        while (r && r.parentRouter) r = r.parentRouter
        return r
    }

    Connections {
        target: screen.cubit
        function onLoginSucceeded() {
            // The login form that led here is left too: the session is already open.
            const r = screen.rootRouter()
            if (r && r.popUntilRouteWithName) r.popUntilRouteWithName("RootRoute")
            Overlays.showComplete(qsTr("successful_registration"))
        }
        function onLoginFailed(message, code) { Overlays.showError(message, code) }
    }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("register")
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.cubit.waiting
    }

    Column {
        id: body
        objectName: "enterCodeBody"
        visible: !screen.cubit.waiting
        anchors { top: appBar.bottom; left: parent.left; right: parent.right }
        anchors { topMargin: 22; leftMargin: 16; rightMargin: 16 }

        AppText {
            width: parent.width
            text: qsTr("enter_password")
            textStyle: AuthTextStyles.loginPageTitleTextStyle
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: 10 }
        AppText {
            objectName: "passwordSentText"
            width: parent.width
            text: qsTr("password_sent") + " " + screen.user.email
            textStyle: AuthTextStyles.loginPageSubTitleTextStyle
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: 15 }
        PasswordTextField {
            objectName: "codePasswordField"
            width: parent.width
            initialText: screen.cubit.password
            onEdited: function (value) { screen.cubit.setPassword(value) }
        }
        Item { width: 1; height: 62 }
        AppLargeButton {
            objectName: "codeComeInButton"
            text: qsTr("come_in")
            onClicked: screen.cubit.startLogin(screen.cubit.password, screen.user.email || "")
        }
    }
}
