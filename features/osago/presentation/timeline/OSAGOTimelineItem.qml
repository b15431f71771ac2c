import QtQuick
import Marlevo

// One step of the OSAGO timeline: the numbered dot (with the line down to the next step) and,
// beside it, the step's nameplates. A filled step is drawn in the brand colour, an empty one in grey.
Item {
    id: root
    property int index: 0
    property bool hasLine: false
    property bool isFilled: false
    default property alias content: plates.data
    readonly property color dotColor: isFilled ? AppTheme.brand : AppTheme.lineLight

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(plates.implicitHeight, number.height + (hasLine ? 24 * AppScale.heightFactor : 0))

    // _Dot: the number, then (with a line) a gap, the line over the remaining height and a gap.
    Item {
        id: dot
        objectName: "timelineDot"
        width: number.width
        height: root.height
        AppSvg {
            id: number
            objectName: "timelineNumber"
            image: "res/assets/svg/ic_timeline_number_" + (Math.max(0, Math.min(6, root.index)) + 1) + ".svg"
            color: root.dotColor
            boxWidth: 24 * AppScale.radiusFactor
            boxHeight: 24 * AppScale.radiusFactor
        }
        Rectangle {
            objectName: "timelineLine"
            visible: root.hasLine
            anchors.horizontalCenter: number.horizontalCenter
            y: number.height + 4 * AppScale.heightFactor
            width: 1 * AppScale.widthFactor
            height: Math.max(0, dot.height - y - 4 * AppScale.heightFactor)
            color: root.dotColor
        }
    }
    Column {
        id: plates
        x: dot.width + 12 * AppScale.widthFactor
        width: root.width - x
    }
}
