import QtQuick
import Marlevo

// Nothing to list: a picture, a title and a line of text, centred.
Item {
    id: root
    objectName: "ServiceEmptyPage"
    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 16
        AppSvg { anchors.horizontalCenter: parent.horizontalCenter; image: Assets.icNotFound }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("dms_service_empty_page_title")
            textStyle: DMSStyleText.enterTitleTextStyle
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("dms_service_empty_page_subtitle")
            textStyle: DMSStyleText.enterSubtitleTextStyle
        }
    }
}
