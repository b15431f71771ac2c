import QtQuick
import Marlevo

// The drafts of the three flows, oldest first: the first three cards, a badge counting all of
// them and "view all"; open from the start when there is one. Without drafts the tile shows its
// invitation to buy.
ExpansionTile {
    id: root
    objectName: "draftsBlock"
    required property MainScreenModel model

    accessibleName: qsTr("exp_list_title_process")
    title: Component {
        AppText {
            Accessible.ignored: true
            text: qsTr("exp_list_title_process")
            textStyle: MainScreenTextStyles.expandListTitleTextStyle
        }
    }
    count: root.model.draftCount
    initiallyExpanded: root.model.draftCount > 0
    onBuyTapped: root.model.openStore()

    Column {
        width: parent.width
        spacing: 12 * AppScale.heightFactor
        Repeater {
            model: root.model.drafts
            delegate: HomeDraftCard {}
        }
        AppSmallButton {
            objectName: "draftsViewAllButton"
            visible: root.model.draftsViewAll
            text: qsTr("view_all")
            textStyle: MainScreenTextStyles.smallButtonTextStyle
            onClicked: root.model.openAllDrafts()
        }
    }
}
