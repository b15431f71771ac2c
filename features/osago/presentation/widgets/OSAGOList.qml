import QtQuick
import Marlevo

// A plain list of picked-item values ({name, identifier}) as forward tiles with dividers, sized to
// its content (it sits in the page's own scroll view). `isPrevious(position, name)` marks the item
// chosen earlier. Without items it says why: nothing matches the search, or the list is empty.
Item {
    id: root
    property var items: []
    property string searchText
    property var isPrevious: function (position, name) { return false }
    signal itemTapped(int position)

    readonly property int count: items ? items.length : 0
    readonly property string emptyKey: count > 0 ? "" : (searchText.length > 0 ? "not_everything_found" : "list_is_empty")

    implicitWidth: parent ? parent.width : AppScale.w(375)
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
            model: root.count > 0 ? root.items : []
            delegate: Column {
                id: row
                required property var modelData
                required property int index
                readonly property string name: modelData && modelData.name !== undefined && modelData.name !== null
                                               ? String(modelData.name) : ""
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
                    previous: !!root.isPrevious(row.index, row.name)
                    onClicked: root.itemTapped(row.index)
                }
            }
        }
    }
}
