import QtQuick
import Marlevo

// The numbered steps of a travel draft: per row a badge (1 to 8) with a line down to the next
// row, beside it one card or a group of cards. A valid card or a group is drawn in the brand red,
// an unfilled card in grey; the last row has no line. `model`: ProductTimelineRow roles.
Column {
    id: root
    property ValueListModel model: null
    signal cardTapped(int item, int card)

    spacing: 0

    Repeater {
        model: root.model
        delegate: Item {
            id: row
            required property int index
            required property int number
            required property bool valid
            required property bool hasLine
            required property list<productTimelineCard> cards
            readonly property color badgeColor: valid ? AppTheme.brand : AppTheme.lineLight
            readonly property real below: hasLine ? 24 * AppScale.heightFactor : 0

            objectName: "timelineRow" + number
            width: root.width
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
                        required property int index
                        objectName: "timelineCard" + row.number + "_" + index
                        width: parent ? parent.width : 0
                        title: modelData.title
                        value: modelData.value
                        suffix: modelData.suffix
                        bottomPadding: modelData.bottomPadding
                        enabled: modelData.enabled
                        onTapped: root.cardTapped(row.index, index)
                    }
                }
            }
        }
    }
}
