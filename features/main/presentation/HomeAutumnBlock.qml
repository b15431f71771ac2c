import QtQuick
import Marlevo

// The "policiesByAutumn" group, open from the start: the login invitation for a guest, a note
// when a user has none, the first policies and "view all".
AppExpansionTile {
    id: root
    objectName: "autumnBlock"
    required property MainScreenModel model

    title: qsTr("policies_by_autumn")
    titleComponent: Component {
        AppText {
            Accessible.ignored: true
            text: qsTr("policies_by_autumn")
            textStyle: MainScreenTextStyles.expandListTitleTextStyle
        }
    }
    initiallyExpanded: true

    Column {
        objectName: "autumnGuest"
        visible: !root.model.loggedIn
        width: parent.width
        spacing: 8 * AppScale.heightFactor
        AppText {
            width: parent.width
            text: qsTr("policies_by_autumn_empty")
            textStyle: MainScreenTextStyles.listTileTitleTextStyle
        }
        AppSmallButton {
            objectName: "autumnLoginButton"
            text: qsTr("exp_item_auth")
            textStyle: MainScreenTextStyles.smallButtonTextStyle
            onClicked: root.model.openLogin()
        }
    }
    AppText {
        objectName: "autumnEmpty"
        visible: root.model.autumnEmpty
        width: parent.width
        text: qsTr("policies_by_autumn_list_empty")
        textStyle: MainScreenTextStyles.listTileTitleTextStyle
    }
    HomePolicyCards {
        objectName: "autumnCards"
        cards: root.model.autumnCards
        viewAll: root.model.autumnViewAll
        onViewAllClicked: root.model.openAll("policiesByAutumn")
    }
}
