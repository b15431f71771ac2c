import QtQuick
import Marlevo

// The numbered steps of a travel draft, one ProductTimelineRow each. `model`: ProductTimelineRow
// roles.
Column {
    id: root
    property ValueListModel model: null
    signal cardTapped(int item, int card)

    function connectRow(row: ProductTimelineRow) {
        row.cardTapped.connect(root.cardTapped)
    }

    spacing: 0

    Repeater {
        model: root.model
        delegate: ProductTimelineRow {}
        onItemAdded: (index, item) => root.connectRow(item)
    }
}
