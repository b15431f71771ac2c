import QtQuick
import Marlevo

// A list picker for a bottom sheet: grab bar, title row with "close", optional header, the items
// with a check mark on the selected one. A tap marks the item and reports it (`itemSelected`);
// "close" reports `cancelled` (callers keep their value). The picker never closes itself.
// Items are shown by `textRole` when given, else by their text form.
Item {
    id: root
    property var items: []
    property string title
    property var margin: AppEdgeInsets.zero
    property var initialItem: null
    property var leadingIcons: null
    property Component header: null
    property var itemStyle: undefined
    property real separatorIndent: -1
    property string textRole
    property var selectedItem: initialItem
    signal itemSelected(var item)
    signal cancelled()

    readonly property textStyle effectiveItemStyle: itemStyle !== undefined && itemStyle !== null
        ? itemStyle : AppTextStyle.body1Regular
    readonly property real effectiveIndent: separatorIndent >= 0 ? separatorIndent : AppScale.w(6)
    readonly property real fixedHeight: margin.top + margin.bottom + grab.height + titleRow.height
                                        + headerLoader.height + AppScale.h(8)

    function textOf(item) {
        if (item === null || item === undefined) return ""
        if (textRole.length > 0 && typeof item === "object") return String(item[textRole])
        return String(item)
    }
    // Items are values: two objects with the same keys and values are the same item.
    function same(a, b) {
        if (a === b) return true
        if (a === null || b === null || a === undefined || b === undefined) return false
        if (typeof a !== "object" || typeof b !== "object") return false
        const ka = Object.keys(a), kb = Object.keys(b)
        if (ka.length !== kb.length) return false
        for (const k of ka)
            if (!same(a[k], b[k])) return false
        return true
    }

    implicitWidth: parent ? parent.width : AppScale.w(375)
    implicitHeight: fixedHeight + list.contentHeight

    Column {
        x: root.margin.left
        y: root.margin.top
        width: root.width - root.margin.left - root.margin.right

        Item {
            id: grab
            width: parent.width
            height: AppScale.h(12)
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
            height: item ? item.implicitHeight : 0
        }
        ListView {
            id: list
            objectName: "pickerList"
            width: parent.width
            height: Math.max(0, Math.min(contentHeight, root.height - root.fixedHeight))
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.items
            delegate: Item {
                id: row
                required property var modelData
                required property int index
                readonly property bool marked: root.same(modelData, root.selectedItem)
                objectName: "pickerRow" + index
                width: ListView.view.width
                height: Math.max(rowText.implicitHeight, 24) + 2 * AppScale.h(16)

                AppSvg {
                    id: lead
                    visible: root.leadingIcons !== null && root.leadingIcons !== undefined
                             && row.index < root.leadingIcons.length
                    image: visible ? root.leadingIcons[row.index] : ""
                    x: AppScale.h(6)
                    anchors.verticalCenter: parent.verticalCenter
                    boxHeight: 24
                }
                AppText {
                    id: rowText
                    anchors.left: lead.visible ? lead.right : parent.left
                    anchors.leftMargin: AppScale.h(6)
                    anchors.right: mark.left
                    anchors.rightMargin: AppScale.h(6)
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.textOf(row.modelData)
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
                    anchors.rightMargin: AppScale.h(6)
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
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root.selectedItem = row.modelData
                        root.itemSelected(row.modelData)
                    }
                }
            }
        }
        HBox { gap: 8 }
    }
}
