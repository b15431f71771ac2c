import QtQuick
import Marlevo

// One row of the mortgage pickers' list: a letter band or a divider when the list puts one before
// it, then the name with the forward arrow; a tap picks the item. A delegate of the picker's ListView.
Column {
    id: row
    required property int position
    required property string name
    required property string letter
    required property bool header
    required property bool divider
    required property MortgagePicker picker

    width: ListView.view ? ListView.view.width : 0

    Rectangle {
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
            textStyle: OSAGOTextStyles.alphabetTitleTextStyle
        }
    }
    AppDivider {
        objectName: "letterDivider"
        visible: row.divider
        width: row.width
        dividerHeight: 1
        color: AppTheme.lineLight
        indent: 16
        endIndent: 16
    }
    OSAGOForwardTile {
        objectName: "listTile" + row.position
        width: row.width
        title: row.name
        titleStyle: OSAGOTextStyles.itemListTextStyle
        arrowColor: AppTheme.lineDark
        onClicked: if (row.picker) row.picker.pick(row.position)
    }
}
