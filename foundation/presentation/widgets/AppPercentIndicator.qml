import QtQuick
import Marlevo

// A straight progress bar, 4 high: the share `value` (0 to 1) in the brand red over light grey.
// A value outside 0 to 1 is refused: the bar then shows no share.
Rectangle {
    id: root
    property real value: 0
    readonly property bool accepted: value >= 0 && value <= 1

    implicitWidth: parent ? parent.width : 311 * AppScale.widthFactor
    implicitHeight: 4
    color: AppTheme.lineLight

    Rectangle {
        objectName: "percentFill"
        height: parent.height
        width: root.accepted ? parent.width * root.value : 0
        color: AppTheme.brand
    }
}
