import QtQuick
import Marlevo

// One row of the travel timeline: a badge (1 to 8) with a line down to the next row, beside it one
// card or a group of cards. A valid row is drawn in the brand red, an unfilled one in grey; the
// last row has no line. Its properties are the ProductTimelineRow roles.
Item {
    id: row
    required property int index
    required property int number
    required property bool valid
    required property bool hasLine
    required property list<productTimelineCard> cards
    readonly property color badgeColor: valid ? AppTheme.brand : AppTheme.lineLight
    readonly property real below: hasLine ? 24 * AppScale.heightFactor : 0
    // `item`: this row's index; `card`: the card's within the row.
    signal cardTapped(int item, int card)

    // The cards are the inner list's delegates: named and wired here, where the row is in scope.
    function connectCard(card: int, item: ProductTimelineCard) {
        item.objectName = "timelineCard" + row.number + "_" + card
        item.tapped.connect(() => row.cardTapped(row.index, card))
    }

    objectName: "timelineRow" + number
    width: parent ? parent.width : 0
    height: group.implicitHeight + below

    AppSvg {
        id: badge
        objectName: "timelineBadge"
        image: "res/assets/svg/ic_timeline_number_" + row.number + ".svg"
        color: row.badgeColor
        boxWidth: 24 * AppScale.radiusFactor
        boxHeight: 24 * AppScale.radiusFactor
    }
    Rectangle {
        objectName: "timelineLine"
        anchors.horizontalCenter: badge.horizontalCenter
        y: badge.height + 4 * AppScale.heightFactor
        width: 1 * AppScale.widthFactor
        height: Math.max(0, row.height - y - 4 * AppScale.heightFactor)
        color: row.hasLine ? row.badgeColor : "transparent"
    }
    Column {
        id: group
        x: badge.width + 12 * AppScale.widthFactor
        width: row.width - x
        Repeater {
            model: row.cards
            delegate: ProductTimelineCard {
                required property productTimelineCard modelData
                width: parent ? parent.width : 0
                title: modelData.title
                value: modelData.value
                suffix: modelData.suffix
                bottomPadding: modelData.bottomPadding
                enabled: modelData.enabled
            }
            onItemAdded: (index, item) => row.connectCard(index, item)
        }
    }
}
