import QtQuick
import Marlevo

// The rows of a vehicle step (OSAGOVehicleListModel): forward tiles with the earlier choice
// marked, a letter band before each group of a grouped list, dividers between rows. Without rows
// it shows the message `emptyKey` names. Sized to its content (the page scrolls).
Item {
    id: root
    property OSAGOVehicleListModel model: null
    property string emptyKey
    signal tapped(int position)

    readonly property int count: model ? model.count : 0

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: count > 0 ? column.implicitHeight : (emptyText.visible ? emptyText.implicitHeight + 32 : 0)

    AppText {
        id: emptyText
        objectName: "emptyListText"
        visible: root.count === 0 && root.emptyKey.length > 0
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
            model: root.model
            delegate: Column {
                id: row
                required property int index
                required property int position
                required property string name
                required property bool previous
                required property string letter
                required property bool header
                required property bool divider
                width: column.width
                Rectangle {
                    objectName: "letterHeader"
                    visible: row.header
                    width: parent.width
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
                    visible: row.divider
                    width: parent.width
                    dividerHeight: 1
                    color: AppTheme.lineLight
                    indent: 16
                    endIndent: 16
                }
                OSAGOForwardTile {
                    objectName: "listTile" + row.position
                    width: parent.width
                    title: row.name
                    titleStyle: OSAGOTextStyles.itemListTextStyle
                    arrowColor: AppTheme.lineDark
                    previous: row.previous
                    onClicked: root.tapped(row.position)
                }
            }
        }
    }
}
