import QtQuick
import Marlevo

// The buy tab: the products of the store as banner cards; the spinner until a load has ended.
Rectangle {
    id: screen
    objectName: "StoreScreen"
    property RoutePage routePage
    required property StoreScreenModel model
    color: AppTheme.pageBackground

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("bnb_item_buy")
        router: screen.routePage ? screen.routePage.router : null
    }

    Item {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

        AppProgressIndicator {
            anchors.centerIn: parent
            visible: screen.model.loading
        }
        AppText {
            objectName: "storeEmptyText"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
            visible: !screen.model.loading && screen.model.empty
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("exc_checking_net")
        }
        Flickable {
            id: list
            objectName: "storeList"
            anchors.fill: parent
            visible: !screen.model.loading && !screen.model.empty
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentHeight: cards.implicitHeight
            Column {
                id: cards
                width: list.width
                Repeater {
                    model: screen.model.rows
                    // The tap is wired here, outside the delegate, where the screen's model is in scope.
                    onItemAdded: (index, item) => {
                        const card = item as StoreCard
                        if (card) card.tapped.connect(() => screen.model.open(index, card))
                    }
                    delegate: StoreCard {
                        id: card
                        required property int index
                        required name
                        required title
                        required text
                        required pathIcon
                        required pathBanner
                        required shown
                        required property int gapAfter
                        objectName: "storeCard_" + index
                        width: parent ? parent.width : implicitWidth
                        gap: gapAfter * AppScale.heightFactor
                    }
                }
            }
        }
    }
}
