import QtQuick
import Marlevo

// The list tab: every shown place with its card; a tap hands its row to `picked`.
ListView {
    id: root
    objectName: "mapList"
    signal picked(int row)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    delegate: Item {
        id: row
        required property int index
        required property mapPlaceCard card
        width: ListView.view.width
        height: info.implicitHeight + 32 + 1
        InfoMapEntityItem { id: info; x: 16; y: 16; width: parent.width - 32; card: row.card }
        Rectangle { x: 16; width: parent.width - 32; height: 1; anchors.bottom: parent.bottom; color: AppTheme.separator }
        AppTapArea { accessibleName: qsTr("a11y.show_on_map") + " " + row.card.title; anchors.fill: parent; onClicked: root.picked(row.index) }
    }
}
