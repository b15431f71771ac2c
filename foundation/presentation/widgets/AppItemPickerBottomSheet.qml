import QtQuick
import Marlevo

// A list picker for a bottom sheet: grab bar, title row with "close", optional header, the rows
// with a check mark on the selected one. `model`: rows with "text" and "icon" roles
// (Overlays.pickerRows makes them). A tap marks the row and reports its index (`itemSelected`);
// "close" reports `cancelled` (callers keep their value). The picker never closes itself.
Item {
    id: root
    property ValueListModel model: null
    property string title
    property var margin: AppEdgeInsets.zero
    property int selectedIndex: -1
    property Component header: null
    property var itemStyle: undefined
    property real separatorIndent: -1
    signal itemSelected(int index)
    signal cancelled()

    readonly property textStyle effectiveItemStyle: itemStyle !== undefined && itemStyle !== null
        ? itemStyle : AppTextStyle.body1Regular
    readonly property real effectiveIndent: separatorIndent >= 0 ? separatorIndent : 6 * AppScale.widthFactor
    readonly property real fixedHeight: margin.top + margin.bottom + grab.height + titleRow.height
                                        + headerLoader.height + 8 * AppScale.heightFactor

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: fixedHeight + list.contentHeight

    Column {
        x: root.margin.left
        y: root.margin.top
        width: root.width - root.margin.left - root.margin.right

        Item {
            id: grab
            width: parent.width
            height: 12 * AppScale.heightFactor
            AppDivider {
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                dividerHeight: 0
                thickness: 4
                color: AppTheme.separator
                indent: 146
                endIndent: 146
            }
        }
        BottomSheetTitle {
            id: titleRow
            width: parent.width
            title: root.title
            onCloseClicked: root.cancelled()
        }
        Loader {
            id: headerLoader
            width: parent.width
            sourceComponent: root.header
            // A Loader takes its item's implicit size.
            height: item ? implicitHeight : 0
        }
        ListView {
            id: list
            objectName: "pickerList"
            width: parent.width
            height: Math.max(0, Math.min(contentHeight, root.height - root.fixedHeight))
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model
            delegate: Item {
                id: row
                required property int index
                required property string text
                required property string icon
                readonly property bool marked: index === root.selectedIndex
                objectName: "pickerRow" + index
                width: ListView.view.width
                height: Math.max(rowText.implicitHeight, 24) + 2 * 16 * AppScale.heightFactor

                AppSvg {
                    id: lead
                    visible: row.icon.length > 0
                    image: row.icon
                    x: 6 * AppScale.heightFactor
                    anchors.verticalCenter: parent.verticalCenter
                    boxHeight: 24
                }
                AppText {
                    Accessible.ignored: true
                    id: rowText
                    anchors.left: lead.visible ? lead.right : parent.left
                    anchors.leftMargin: 6 * AppScale.heightFactor
                    anchors.right: mark.left
                    anchors.rightMargin: 6 * AppScale.heightFactor
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.text
                    textFormat: Text.PlainText
                    textStyle: root.effectiveItemStyle
                    color: AppTheme.black
                }
                Rectangle {
                    id: mark
                    objectName: "checkMark"
                    visible: row.marked
                    width: 22
                    height: 22
                    radius: 11
                    anchors.right: parent.right
                    anchors.rightMargin: 6 * AppScale.heightFactor
                    anchors.verticalCenter: parent.verticalCenter
                    color: AppTheme.brand
                    AppSvg {
                        anchors.centerIn: parent
                        image: Assets.icCheck
                        color: AppTheme.white
                        boxWidth: 16
                        boxHeight: 16
                    }
                }
                AppDivider {
                    visible: row.index < list.count - 1
                    anchors.bottom: parent.bottom
                    width: parent.width
                    dividerHeight: 1
                    color: AppTheme.separator
                    indent: root.effectiveIndent
                    endIndent: root.effectiveIndent
                }
                AppCheckTapArea {
                    accessibleName: row.text
                    // The row with the check mark reads as the one chosen.
                    accessibleRole: Accessible.RadioButton
                    checked: row.marked
                    anchors.fill: parent
                    onClicked: {
                        root.selectedIndex = row.index
                        root.itemSelected(row.index)
                    }
                }
            }
        }
        HBox { gap: 8 }
    }
}
