import QtQuick
import Marlevo

// Every draft of the three flows, oldest first.
Rectangle {
    id: screen
    objectName: "AllProductPoliciesList"
    property RoutePage routePage
    required property AllDraftsListModel model
    color: AppTheme.pageBackground

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("drafts")
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        id: list
        objectName: "allDraftsList"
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
                model: screen.model.drafts
                delegate: HomeDraftCard {}
            }
        }
    }
}
