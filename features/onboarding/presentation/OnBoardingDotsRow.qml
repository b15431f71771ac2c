import QtQuick
import Marlevo

// One mark per page: a short dark bar for the current page, light dots for the others.
Row {
    id: row
    property int count: 0
    property int currentIndex: 0

    Repeater {
        model: row.count
        delegate: Item {
            id: mark
            required property int index
            readonly property bool current: index === row.currentIndex
            objectName: "onboardingDot" + index
            width: dot.width + 8
            height: dot.height + 8
            Rectangle {
                id: dot
                x: 4
                y: 4
                width: mark.current ? 16 * AppScale.widthFactor : 5
                height: mark.current ? 5 * AppScale.heightFactor : 5
                radius: mark.current ? Math.min(8, height / 2) : 2.5
                color: mark.current ? AppTheme.lineDark : AppTheme.lineLight
            }
        }
    }
}
