import QtQuick
import Marlevo

// The home tab: the stories row, the policy groups with the drafts, and the offer card that leads
// to the store. The "policiesByAutumn" and archive blocks are made afresh when their key changes,
// so each opens as its rules say for the new state; the drafts block keeps itself and changes its
// rows in place, so a block the customer closed stays closed.
Rectangle {
    id: screen
    objectName: "MainScreen"
    property RoutePage routePage
    required property MainScreenModel model
    property AuthGlobalCubit auth: null
    property DmsAuthGlobalCubit cabinet: null
    color: AppTheme.white

    function place(slot: Loader, file: string) {
        slot.setSource(Qt.resolvedUrl(file), {"model": screen.model})
    }
    function placeLowerBlocks() {
        place(autumnSlot, "HomeAutumnBlock.qml")
        place(archiveSlot, "HomeArchiveBlock.qml")
    }
    Component.onCompleted: {
        place(draftsSlot, "HomeDraftsBlock.qml")
        placeLowerBlocks()
    }
    Connections {
        target: screen.model
        function onRebuildKeyChanged() { screen.placeLowerBlocks() }
    }

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("bnb_item_main")
        backgroundColor: AppTheme.white
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        id: list
        objectName: "mainList"
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: list.width

            StoriesHorizontalListView {
                width: parent.width
            }
            HomeActiveBlock {
                width: parent.width
                model: screen.model
                auth: screen.auth
                cabinet: screen.cabinet
            }
            Loader {
                id: draftsSlot
                width: parent.width
            }
            Loader {
                id: autumnSlot
                width: parent.width
            }
            Loader {
                id: archiveSlot
                width: parent.width
            }
            Item {
                width: parent.width
                height: offer.height + 32 * AppScale.heightFactor
                ListOfferMedium {
                    id: offer
                    x: 16 * AppScale.widthFactor
                    y: 16 * AppScale.heightFactor
                    width: parent.width - 32 * AppScale.widthFactor
                    loading: screen.model.checkingUpdate
                    onClicked: screen.model.openStore()
                }
            }
        }
    }
}
