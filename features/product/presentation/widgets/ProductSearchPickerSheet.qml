import QtQuick
import Marlevo

// The searchable list picker: the title row with "close", the search field, then the entries the
// search keeps (the list filters in C++). A tapped entry, or on "close" the entry shown as chosen,
// closes the sheet as its result.
Rectangle {
    id: root
    objectName: "productSearchPicker"
    required property ProductSearchPickerModel picker
    property ModalHandle modal: null

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: 640 * AppScale.heightFactor
    color: AppTheme.white
    radius: 20 * AppScale.radiusFactor

    Column {
        id: head
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor
        topPadding: 8 * AppScale.heightFactor
        spacing: 8 * AppScale.heightFactor
        BottomSheetTitle {
            width: parent.width
            title: root.picker.title
            onCloseClicked: if (root.modal) root.modal.close(root.picker.closeChoice())
        }
        FormEntryField {
            objectName: "pickerSearch"
            width: parent.width
            label: root.picker.title
            onEdited: value => root.picker.search = value
        }
    }
    Flickable {
        id: list
        objectName: "pickerList"
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor
        contentHeight: entries.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: entries
            width: list.width
            Repeater {
                model: root.picker.rows
                // The entries know only their texts; the choice is joined here.
                onItemAdded: (index, item) => {
                    const entry = item
                    if (entry) entry.chosen.connect(() => { if (root.modal) root.modal.close(root.picker.pick(entry.text)) })
                }
                delegate: PickerEntry {}
            }
        }
    }

    component PickerEntry: Item {
        id: entry
        required property int index
        required property string text
        required property bool marked
        signal chosen()
        objectName: "pickerEntry" + index
        width: parent ? parent.width : 0
        height: label.implicitHeight + 24 * AppScale.heightFactor
        AppText {
            Accessible.ignored: true
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            text: entry.text
            color: entry.marked ? AppTheme.brand : AppTheme.black
            textStyle: AppTextStyle.body1Regular
            wrapMode: Text.Wrap
        }
        AppDivider {
            anchors.bottom: parent.bottom
            width: parent.width
            dividerHeight: 1
        }
        AppTapArea {
            anchors.fill: parent
            accessibleName: entry.text
            onClicked: entry.chosen()
        }
    }
}
