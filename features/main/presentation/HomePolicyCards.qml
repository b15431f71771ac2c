import QtQuick
import Marlevo

// The policy cards of one home block, 16 units apart, with "view all" under them when the group
// has more than it shows.
Column {
    id: root
    property ValueListModel cards: null
    property bool viewAll: false
    signal viewAllClicked()

    width: parent ? parent.width : 0
    spacing: 16 * AppScale.heightFactor

    Repeater {
        model: root.cards
        delegate: PoliciesItem {}
    }
    AppSmallButton {
        objectName: "viewAllButton"
        visible: root.viewAll
        text: qsTr("view_all")
        textStyle: MainScreenTextStyles.smallButtonTextStyle
        onClicked: root.viewAllClicked()
    }
}
