import QtQuick
import Marlevo

// The list of picked-item values grouped under first letters (makes, countries): a letter band
// opens each group, dividers separate the items of one group (the grouping is the model's).
// `model`: any list model with a "name" role, sorted by the caller (a holder's list, or a
// SearchFilterModel over it); itemTapped reports the row in that model. `previousName` marks the
// item chosen earlier. Same empty texts as OSAGOList.
Item {
    id: root
    property var model: null
    property string searchText
    property string previousName
    signal itemTapped(int position)

    readonly property int count: groups.count
    readonly property string emptyKey: count > 0 ? "" : (searchText.length > 0 ? "not_everything_found" : "list_is_empty")

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: count > 0 ? column.implicitHeight : emptyText.implicitHeight + 32

    OSAGOAlphabetListModel {
        id: groups
        source: root.model
    }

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
            model: groups
            delegate: Column {
                id: entry
                required property int position
                required property string name
                required property string letter
                required property bool header
                required property bool divider
                width: column.width
                Rectangle {
                    objectName: "letterHeader"
                    visible: entry.header
                    width: parent.width
                    height: visible ? headerText.implicitHeight + 16 : 0
                    color: AppTheme.tint
                    AppText {
                        id: headerText
                        x: 16
                        y: 8
                        width: parent.width - 32
                        text: entry.letter
                        textStyle: OSAGOTextStyles.alphabetTitleTextStyle
                    }
                }
                AppDivider {
                    objectName: "letterDivider"
                    visible: entry.divider
                    width: parent.width
                    dividerHeight: 1
                    color: AppTheme.lineLight
                    indent: 16
                    endIndent: 16
                }
                OSAGOForwardTile {
                    objectName: "listTile" + entry.position
                    width: parent.width
                    title: entry.name
                    titleStyle: OSAGOTextStyles.itemListTextStyle
                    arrowColor: AppTheme.lineDark
                    previous: root.previousName.length > 0 && entry.name === root.previousName
                    onClicked: root.itemTapped(entry.position)
                }
            }
        }
    }
}
