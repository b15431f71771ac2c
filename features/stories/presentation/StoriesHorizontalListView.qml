import QtQuick
import Marlevo

// The stories strip under the home tab's header: three shimmer squares while the stories load,
// nothing without stories, else one card per story. A card's tap opens the viewer.
Item {
    id: strip
    objectName: "storiesStrip"
    readonly property real side: 108 * AppScale.textFactor
    readonly property real bandHeight: (108 + 2 * 16) * AppScale.heightFactor
    readonly property bool shown: chain.loading || !chain.empty

    implicitWidth: 375 * AppScale.widthFactor
    implicitHeight: shown ? bandHeight : 0
    visible: shown

    // Takes the app's stories holder itself: the strip needs no providers from its page.
    StoriesStripController {
        id: chain
    }

    Row {
        objectName: "storiesLoader"
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        visible: chain.loading
        spacing: 10
        Repeater {
            model: 3
            delegate: AppShimmer {
                width: 108 * AppScale.textFactor
                height: 108 * AppScale.textFactor
                radius: 8
            }
        }
    }

    Flickable {
        id: list
        objectName: "storiesList"
        anchors.fill: parent
        visible: !chain.loading && !chain.empty
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: cards.width + 32
        contentHeight: height
        Row {
            id: cards
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Repeater {
                model: chain.rows
                // The tap is wired here, where the strip's controller is in scope.
                onItemAdded: (index, item) => {
                    const card = item as StoriesSquareCard
                    if (card) card.tapped.connect(() => chain.open(card.position))
                }
                delegate: StoriesSquareCard {
                    required property int index
                    required image
                    required text
                    required isShown
                    readonly property int position: index
                    objectName: "storyCard_" + index
                }
            }
        }
    }
}
