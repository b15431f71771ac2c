import QtQuick
import Marlevo

// A horizontal line: the element is `dividerHeight` design units high (h) and the line of
// `thickness` (h; 1 when not given) is centred in it, like the platform's divider. Indents are
// unscaled pixels.
Item {
    id: root
    property real dividerHeight: 16
    property real thickness: -1
    property color color: AppTheme.divider.color
    property real indent: 0
    property real endIndent: 0

    implicitHeight: dividerHeight * AppScale.heightFactor
    implicitWidth: indent + endIndent

    Rectangle {
        x: root.indent
        width: Math.max(0, root.width - root.indent - root.endIndent)
        height: root.thickness >= 0 ? root.thickness * AppScale.heightFactor : AppTheme.divider.thickness
        anchors.verticalCenter: parent.verticalCenter
        color: root.color
    }
}
