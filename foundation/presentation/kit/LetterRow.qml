import QtQuick
import Marlevo

// One row of the picked-item lists in a ListView: a letter band (`header`) or a divider (`divider`)
// when the list puts one before it, then the forward tile with the name, `marked` when it is the
// item chosen earlier. A tap reports the row's `position`.
Item {
    id: row
    required property int position
    required property string name
    required property string letter
    required property bool header
    required property bool divider
    property bool marked: false
    signal tapped(int position)

    width: ListView.view ? ListView.view.width : 0
    // Known when the row is made: a Column would size itself only at its first layout, after the
    // view has placed it, and a view placing rows of no height makes every row of its model.
    height: band.height + line.height + tile.height

    Rectangle {
        id: band
        objectName: "letterHeader"
        visible: row.header
        width: row.width
        height: visible ? headerText.implicitHeight + 16 : 0
        color: AppTheme.tint
        AppText {
            id: headerText
            x: 16
            y: 8
            width: parent.width - 32
            text: row.letter
            textStyle: KitTextStyles.alphabetTitleTextStyle
        }
    }
    AppDivider {
        id: line
        objectName: "letterDivider"
        y: band.height
        visible: row.divider
        height: visible ? implicitHeight : 0
        width: row.width
        dividerHeight: 1
        color: AppTheme.lineLight
        indent: 16
        endIndent: 16
    }
    ForwardTile {
        id: tile
        objectName: "listTile" + row.position
        y: line.y + line.height
        width: row.width
        title: row.name
        titleStyle: KitTextStyles.itemListTextStyle
        arrowColor: AppTheme.lineDark
        previous: row.marked
        onClicked: row.tapped(row.position)
    }
}
