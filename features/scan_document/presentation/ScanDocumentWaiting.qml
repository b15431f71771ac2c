import QtQuick
import Marlevo

// Shown in place of the form while the document is recognised; the recognition can be cancelled.
Item {
    id: root
    property ScanDocumentCubit cubit: null

    Column {
        anchors.centerIn: parent
        width: parent.width - 32 * AppScale.widthFactor
        spacing: 16 * AppScale.heightFactor

        AppProgressIndicator { anchors.horizontalCenter: parent.horizontalCenter }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("the_robot_reads_information")
            textStyle: AppTextStyle.body1Regular.withColor(AppTheme.brand)
        }
        AppBorderButton {
            objectName: "scanCancelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.cubit !== null
            text: qsTr("scan_cancel")
            onClicked: root.cubit.cancel()
        }
    }
}
