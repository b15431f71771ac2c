import QtQuick
import Marlevo

// The category chips; a tap makes a chip the only active one.
ListView {
    id: root
    objectName: "filterBar"
    required property FilterCubit filterCubit
    orientation: ListView.Horizontal
    height: 45 * AppScale.heightFactor
    leftMargin: 16
    rightMargin: 16
    spacing: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: root.filterCubit.chips

    component FilterButton: Rectangle {
        id: chip
        required property int index
        required property string title
        required property string activeIcon
        required property string inactiveIcon
        required property bool active
        required property bool hasIcon
        signal tapped()
        objectName: "chip_" + index
        height: root.height - 8
        width: content.implicitWidth + 32
        radius: 40 * AppScale.radiusFactor
        color: active ? AppTheme.brand : AppTheme.white
        border.width: active ? 0 : 1
        border.color: AppTheme.separator
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8
            AppSvg {
                anchors.verticalCenter: parent.verticalCenter
                visible: chip.hasIcon
                image: chip.active ? chip.activeIcon : chip.inactiveIcon
                color: chip.active ? AppTheme.white : AppTheme.inactive
                multiplyTint: true
                boxHeight: 16
            }
            AppText {
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                text: chip.title
                wrapMode: Text.NoWrap
                textStyle: chip.active ? MapTextStyles.choicerActive : MapTextStyles.choicerInActive
            }
        }
        AppTapArea {
            accessibleName: chip.title
            Accessible.checkable: true
            Accessible.checked: chip.active
            anchors.fill: parent
            onClicked: chip.tapped()
        }
    }

    delegate: FilterButton {
        onTapped: root.filterCubit.updateFilterAt(index)
    }
}
