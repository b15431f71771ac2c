import QtQuick
import Marlevo

// Every policy of one home group under its title.
Rectangle {
    id: screen
    objectName: "AllPoliciesList"
    property RoutePage routePage
    required property AllPoliciesListModel model
    color: AppTheme.pageBackground

    PageAppBar {
        id: appBar
        width: parent.width
        title: screen.model.title
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        id: list
        objectName: "allPoliciesList"
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 32 * AppScale.heightFactor
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 16 * AppScale.widthFactor
            y: 16 * AppScale.heightFactor
            width: list.width - 32 * AppScale.widthFactor
            spacing: 16 * AppScale.heightFactor
            Repeater {
                model: screen.model.cards
                delegate: PoliciesItem {}
            }
        }
    }
}
