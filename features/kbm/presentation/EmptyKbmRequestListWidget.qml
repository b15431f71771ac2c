import QtQuick
import Marlevo

// No request filed yet: the picture and the text saying so.
Rectangle {
    id: root
    objectName: "EmptyKbmRequestListWidget"
    color: AppTheme.white

    Column {
        anchors.centerIn: parent
        width: parent.width - 32 * AppScale.widthFactor
        spacing: 16 * AppScale.heightFactor
        AppSvg {
            anchors.horizontalCenter: parent.horizontalCenter
            image: Assets.icNotFound
        }
        AppText {
            objectName: "emptyText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("no_kbm_requests")
            textStyle: AppTextStyle.body1Regular.withColor(AppTheme.black)
        }
    }
}
