import QtQuick
import Marlevo

// A plain list of picked-item values as forward tiles with dividers, sized to its content (it
// sits in the page's own scroll view). `model`: any list model with a "name" role (a holder's
// list, or a SearchFilterModel over it); itemTapped reports the row in that model. `previousName`
// marks the item chosen earlier. Without items it says why: nothing matches the search, or the
// list is empty.
Item {
    id: root
    property var model: null
    property string searchText
    property string previousName
    signal itemTapped(int position)

    readonly property int count: rows.count
    readonly property string emptyKey: count > 0 ? "" : (searchText.length > 0 ? "not_everything_found" : "list_is_empty")

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: count > 0 ? column.implicitHeight : emptyText.implicitHeight + 32

    AppText {
        id: emptyText
        objectName: "emptyListText"
        visible: root.count === 0
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        text: root.emptyKey.length > 0 ? qsTr(root.emptyKey) : ""
        textStyle: OSAGOTextStyles.emptyListTextStyle
    }
    Column {
        id: column
        visible: root.count > 0
        width: parent.width
        Repeater {
            id: rows
            model: root.model
            delegate: Column {
                id: row
                required property int index
                required property string name
                width: column.width
                AppDivider {
                    visible: row.index > 0
                    width: parent.width
                    dividerHeight: 1
                    color: AppTheme.lineLight
                    indent: 16
                    endIndent: 16
                }
                OSAGOForwardTile {
                    objectName: "listTile" + row.index
                    width: parent.width
                    title: row.name
                    titleStyle: OSAGOTextStyles.itemListTextStyle
                    arrowColor: AppTheme.lineDark
                    previous: root.previousName.length > 0 && row.name === root.previousName
                    onClicked: root.itemTapped(row.index)
                }
            }
        }
    }
}
