import QtQuick
import Marlevo

// One row of a prolongation view (ProlongRow roles): a heading or a titled row.
Item {
    id: root
    required property int kind
    required property string caption
    required property string value
    readonly property bool isItem: kind === 2

    width: parent ? parent.width : implicitWidth
    implicitHeight: isItem ? info.implicitHeight : heading.implicitHeight + 8 * AppScale.heightFactor

    ProlongTitle {
        id: heading
        objectName: "prolongTitle"
        visible: !root.isItem
        y: 8 * AppScale.heightFactor
        width: root.width
        small: root.kind === 1
        text: root.caption
    }
    ProlongInfoItem {
        id: info
        objectName: "prolongInfoItem"
        visible: root.isItem
        width: root.width
        caption: root.caption
        value: root.value
    }
}
