import QtQuick
import Marlevo

// The content of the OSAGO picker sheet. `items` is a model of OSAGOPickerItem rows (iconValue,
// value, label; OSAGOKit.pickerItems makes one); the row at `selectedIndex` carries the check
// mark. A tap moves the mark and then reports selected(value); "close" reports closeRequested().
// It never closes anything itself.
Item {
    id: root
    property string title
    property ValueListModel items: null
    property int selectedIndex: -1
    // {left, top, right, bottom} pixels around the content.
    property var margin: AppEdgeInsets.zero
    signal selected(string value)
    signal closeRequested()

    readonly property real fixedHeight: margin.top + margin.bottom + handle.height + titleBar.height

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: fixedHeight + list.contentHeight

    Column {
        x: root.margin.left
        y: root.margin.top
        width: root.width - root.margin.left - root.margin.right

        AppDivider {
            id: handle
            width: parent.width
            dividerHeight: 0
            thickness: 4
            color: AppTheme.separator
            indent: 146
            endIndent: 146
            height: 4 * AppScale.heightFactor
        }
        OSAGOBottomSheetTitle {
            id: titleBar
            width: parent.width
            title: root.title
            onCloseClicked: root.closeRequested()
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
                required property int index
                required property string iconValue
                required property string value
                required property string label
                readonly property bool hasIcon: iconValue.length > 0
                readonly property bool marked: index === root.selectedIndex
                objectName: "pickerRow" + index
                width: ListView.view.width
                height: content.implicitHeight + 32 + (separator.visible ? separator.height : 0)

                Column {
                    id: content
                    x: 16
                    y: 16
                    width: parent.width - 32
                    // The row reads the label and the value as its name.
                    AppText {
                        Accessible.ignored: true
                        objectName: "pickerLabel"
                        visible: row.label.length > 0
                        width: parent.width
                        text: row.label
                        textStyle: OSAGOTextStyles.pickerLabelTextStyle
                    }
                    Item { visible: row.label.length > 0; width: 1; height: 4 }
                    Item {
                        width: parent.width
                        height: Math.max(valueText.implicitHeight, icon.height, mark.height)
                        AppSvg {
                            id: icon
                            visible: row.hasIcon
                            width: visible ? 24 * AppScale.widthFactor : 0
                            height: visible ? implicitHeight : 0
                            anchors.verticalCenter: parent.verticalCenter
                            image: row.iconValue
                            boxWidth: 24 * AppScale.widthFactor
                        }
                        AppText {
                            Accessible.ignored: true
                            id: valueText
                            objectName: "pickerValue"
                            x: row.hasIcon ? icon.width + 8 : 0
                            width: parent.width - x - (mark.visible ? mark.width + 8 : 0)
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.value
                            textStyle: OSAGOTextStyles.pickerValueTextStyle
                        }
                        Rectangle {
                            id: mark
                            objectName: "checkMark"
                            visible: row.marked
                            width: 22
                            height: 22
                            radius: 11
                            anchors.right: parent.right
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
                    }
                }
                AppDivider {
                    id: separator
                    visible: row.index < list.count - 1
                    anchors.bottom: parent.bottom
                    width: parent.width
                    dividerHeight: 1
                    color: AppTheme.separator
                    indent: 16
                    endIndent: 16
                }
                AppCheckTapArea {
                    accessibleName: row.label.length > 0 ? row.label + " " + row.value : row.value
                    // The row with the check mark reads as the one chosen.
                    accessibleRole: Accessible.RadioButton
                    checked: row.marked
                    anchors.fill: parent
                    onClicked: {
                        root.selectedIndex = row.index
                        root.selected(row.value)
                    }
                }
            }
        }
    }
}
