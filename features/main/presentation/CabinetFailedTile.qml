import QtQuick
import Marlevo

// The medical cabinet is open but its data did not come (a failure or the time limit, not a
// refused token): the customer can load it again or leave the cabinet, so the home tab is never
// without a way into it or out of it.
Rectangle {
    id: root
    objectName: "cabinetFailedTile"
    // Given by the block that places the tile.
    property MainScreenModel model: null

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: content.implicitHeight + 2 * 16 * AppScale.heightFactor
    radius: 8 * AppScale.radiusFactor
    color: AppTheme.white

    Row {
        id: content
        x: 16 * AppScale.widthFactor
        y: 16 * AppScale.heightFactor
        width: root.width - 2 * 16 * AppScale.widthFactor
        spacing: 16 * AppScale.widthFactor

        AppSvg {
            id: icon
            image: Assets.icDms
        }
        Column {
            width: content.width - icon.width - content.spacing
            spacing: 8 * AppScale.heightFactor
            AppText {
                width: parent.width
                text: qsTr("dms_data_not_loaded")
                textStyle: MainScreenTextStyles.listTileTitleTextStyle
            }
            AppSmallButton {
                objectName: "cabinetRetryButton"
                text: qsTr("retry")
                textStyle: MainScreenTextStyles.smallButtonTextStyle
                onClicked: if (root.model) root.model.retryCabinet()
            }
            AppSmallButton {
                objectName: "cabinetLeaveButton"
                text: qsTr("log_out_of_your_personal_account")
                textStyle: MainScreenTextStyles.smallButtonTextStyle
                onClicked: if (root.model) root.model.leaveCabinet()
            }
        }
    }
}
