import QtQuick
import Marlevo

// The personal curator: the title, the curator's name with the extension, and the call and
// write buttons of equal width (the call only on Android and iOS, and only with a number).
Column {
    id: root
    required property LKDmsViewModel viewModel
    width: parent ? parent.width : 375
    spacing: 8

    // The icon, a small gap and the centred text.
    component ButtonContent: Item {
        id: content
        property var icon
        property string label
        property color color: AppTheme.white
        Row {
            anchors.centerIn: parent
            spacing: 8
            AppSvg { image: content.icon; anchors.verticalCenter: parent.verticalCenter; boxHeight: 18 }
            AppText {
                Accessible.ignored: true
                text: content.label
                textStyle: AppTextStyle.body2Bold
                color: content.color
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.NoWrap
            }
        }
    }

    AppText {
        x: 16
        width: parent.width - 32
        text: qsTr("your_curator")
        textStyle: DMSStyleText.titleTextStyle
    }
    AppText {
        objectName: "curatorLine"
        x: 16
        width: parent.width - 32
        visible: root.viewModel.showCuratorLine
        text: root.viewModel.curatorName + " (" + qsTr("additional_number") + " " + root.viewModel.curatorExtension + ")"
        textStyle: DMSStyleText.subtitleTextStyle
    }
    Row {
        x: 16
        width: parent.width - 32
        spacing: 8
        readonly property real half: (width - spacing) / 2
        Item {
            width: parent.half
            height: 40
            AppLargeButton {
                id: callButton
                objectName: "curatorCallButton"
                anchors.fill: parent
                visible: root.viewModel.showCallButton
                enabled: root.viewModel.canCallCurator
                buttonHeight: 40
                text: ""
                Accessible.name: qsTr("call")
                contentItem: ButtonContent { icon: Assets.icCall; label: qsTr("call"); color: callButton.contentColor }
                onClicked: root.viewModel.callCurator()
            }
        }
        AppLargeButton {
            id: writeButton
            objectName: "curatorWriteButton"
            width: parent.half
            buttonHeight: 40
            text: ""
            Accessible.name: qsTr("write")
            contentItem: ButtonContent { icon: Assets.icChatWhite; label: qsTr("write"); color: writeButton.contentColor }
            onClicked: root.viewModel.writeToCurator()
        }
    }
}
