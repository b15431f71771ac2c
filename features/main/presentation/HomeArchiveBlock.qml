import QtQuick
import Marlevo

// The archive group: open from the start only when the active group is empty and the archive is
// not; a shimmer title while a new list loads (a reload of the same list keeps it). The login
// invitation for a guest, a note when a user has none, the first policies and "view all".
AppExpansionTile {
    id: root
    objectName: "archiveBlock"
    required property MainScreenModel model

    title: qsTr("exp_list_title_archives")
    titleComponent: Component {
        AppText {
            Accessible.ignored: true
            text: qsTr("exp_list_title_archives")
            textStyle: MainScreenTextStyles.expandListTitleTextStyle
        }
    }
    initiallyExpanded: root.model.archiveInitiallyExpanded
    loading: root.model.loading

    Column {
        objectName: "archiveGuest"
        visible: !root.model.loggedIn
        width: parent.width
        spacing: 8 * AppScale.heightFactor
        AppText {
            width: parent.width
            text: qsTr("empty_archive_no_authorization_text")
            textStyle: MainScreenTextStyles.listTileTitleTextStyle
        }
        AppSmallButton {
            objectName: "archiveLoginButton"
            text: qsTr("exp_item_auth")
            textStyle: MainScreenTextStyles.smallButtonTextStyle
            onClicked: root.model.openLogin()
        }
    }
    AppText {
        objectName: "archiveEmpty"
        visible: root.model.archiveEmpty
        width: parent.width
        text: qsTr("empty_archive_text")
        textStyle: MainScreenTextStyles.listTileTitleTextStyle
    }
    HomePolicyCards {
        objectName: "archiveCards"
        cards: root.model.archiveCards
        viewAll: root.model.archiveViewAll
        onViewAllClicked: root.model.openAll("archivePolices")
    }
}
