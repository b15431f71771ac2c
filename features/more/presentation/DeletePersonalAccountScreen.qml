import QtQuick
import Marlevo

// Confirm the password, then the account is removed and the session ended by the holder.
Rectangle {
    id: screen
    property RoutePage routePage
    required property DeletePersonalAccountCubit cubit
    color: AppTheme.white

    Connections {
        target: screen.cubit
        function onFailed(message) { Overlays.showError(message) }
        function onDeleted() { if (screen.routePage) screen.routePage.router.pop() }
    }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("deleting_a_personal_account")
        router: screen.routePage ? screen.routePage.router : null
    }

    AppProgressIndicator { anchors.centerIn: parent; visible: screen.cubit.waiting }

    Column {
        visible: !screen.cubit.waiting
        anchors { top: appBar.bottom; left: parent.left; right: parent.right }
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topPadding: 24
        AppText { width: parent.width; text: qsTr("enter_password"); textStyle: AppTextStyle.headline3Medium.withColor(AppTheme.black); wrapMode: Text.WordWrap }
        Item { width: 1; height: 6 }
        AppText {
            width: parent.width
            text: qsTr("from_your_personal_account_to_confirm_the_deletion_of_the_profile")
            textStyle: AppTextStyle.body1Regular.withColor(AppTheme.lineDark)
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: 24 }
        PasswordTextField { id: password; objectName: "deletePasswordField"; width: parent.width }
        Item { width: 1; height: 62 }
        AppLargeButton {
            objectName: "confirmDeleteButton"
            text: qsTr("i_confirm")
            onClicked: if (password.validate()) screen.cubit.startDelete(password.text)
        }
    }
}
