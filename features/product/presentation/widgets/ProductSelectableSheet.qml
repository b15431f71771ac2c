import QtQuick
import Marlevo

// The sports sheet: the handle, the risk's tagline, the search field, the chips of the chosen
// values and the rows the search keeps, each with its box. The selection lives in the model until
// "save", which floats over the bottom while anything is chosen.
Rectangle {
    id: root
    objectName: "productSelectable"
    required property ProductSelectableModel selectable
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
        AppSvg {
            anchors.horizontalCenter: parent.horizontalCenter
            image: Assets.icHomeIndicator
        }
        AppText {
            width: parent.width
            topPadding: 8 * AppScale.heightFactor
            text: root.selectable.tagline.toUpperCase()
            textStyle: AppTextStyle.body3Caps
        }
        FormEntryField {
            objectName: "selectableSearch"
            width: parent.width
            label: qsTr("enter_or_select_from_the_list")
            onEdited: value => root.selectable.search = value
        }
        Flickable {
            objectName: "selectableChips"
            visible: root.selectable.canSave
            width: parent.width
            height: visible ? 32 * AppScale.heightFactor : 0
            contentWidth: chipRow.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: chipRow
                spacing: 8 * AppScale.widthFactor
                Repeater {
                    model: root.selectable.chips
                    // The chips know only their texts; the selection is joined here.
                    onItemAdded: (index, item) => {
                        const chip = item
                        if (chip) chip.remove.connect(() => root.selectable.removeChip(chip.index))
                    }
                    delegate: ChipRow {}
                }
            }
        }
    }

    ProductNotFound {
        objectName: "productNotFound"
        visible: root.selectable.notFound
        anchors.top: head.bottom
        anchors.topMargin: 40 * AppScale.heightFactor
        width: parent.width
    }

    Flickable {
        id: list
        objectName: "selectableList"
        visible: !root.selectable.notFound
        anchors.top: head.bottom
        anchors.topMargin: 16 * AppScale.heightFactor
        anchors.bottom: parent.bottom
        x: 16 * AppScale.widthFactor
        width: parent.width - 2 * 16 * AppScale.widthFactor
        contentHeight: rows.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: rows
            width: list.width
            bottomPadding: (root.selectable.canSave ? 96 : 34) * AppScale.heightFactor
            Repeater {
                model: root.selectable.rows
                // The rows know only their texts and marks; the selection is joined here.
                onItemAdded: (index, item) => {
                    const row = item
                    if (row) row.changed.connect(value => root.selectable.tickRow(row.index, value))
                }
                delegate: SelectableRow {}
            }
        }
    }

    // The save area: white at the bottom, half-transparent white at the top.
    Rectangle {
        visible: root.selectable.canSave
        anchors.bottom: parent.bottom
        width: parent.width
        height: save.height + 16 * AppScale.heightFactor
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(AppTheme.white.r, AppTheme.white.g, AppTheme.white.b, 0.5) }
            GradientStop { position: 1.0; color: AppTheme.white }
        }
        AppLargeButton {
            id: save
            objectName: "selectableSave"
            fillWidth: false
            x: 16 * AppScale.widthFactor
            y: 8 * AppScale.heightFactor
            width: parent.width - 2 * 16 * AppScale.widthFactor
            text: qsTr("save")
            onClicked: root.selectable.save()
        }
    }

    component ChipRow: ProductRemovableChip {
        required property int index
        required text
        objectName: "selectableChip" + index
    }
    component SelectableRow: ProductCheckboxBox {
        required property int index
        required property string text
        required property bool ticked
        objectName: "selectableRow" + index
        width: parent ? parent.width : 0
        title: text
        value: ticked
        AppDivider {
            anchors.bottom: parent.bottom
            width: parent.width
            dividerHeight: 1
        }
    }
}
