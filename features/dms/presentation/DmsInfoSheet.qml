import QtQuick
import Marlevo

// The information sheet: a white panel under the status area with the cabinet's information
// records (title, paragraph, bulleted list, paragraph with a lead-in), the spinner until they are
// ready, and a close icon at the top right.
Item {
    id: sheet
    objectName: "DmsInfoSheet"
    property ModalHandle modal
    required property DmsInfoCubit cubit
    readonly property real topInset: ScreenAdaptation.topInset

    implicitWidth: parent ? parent.width : 375
    implicitHeight: (parent && parent.height > 0 ? parent.height : 812 * AppScale.heightFactor) - topInset

    Rectangle {
        id: panel
        anchors.fill: parent
        color: AppTheme.white
        radius: 8 * AppScale.radiusFactor

        AppProgressIndicator {
            anchors.centerIn: parent
            visible: !sheet.cubit.done
        }
        AppText {
            objectName: "dmsInfoEmpty"
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            visible: sheet.cubit.done && sheet.cubit.records.length === 0
            text: qsTr("invalid_dms_info")
            textStyle: DMSStyleText.infoTitleTextStyle
        }
        ListView {
            id: list
            objectName: "dmsInfoList"
            anchors.fill: parent
            anchors.topMargin: 36
            anchors.bottomMargin: 36
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            clip: true
            visible: sheet.cubit.done
            boundsBehavior: Flickable.StopAtBounds
            model: sheet.cubit.records
            delegate: Column {
                id: record
                required property var modelData
                width: ListView.view.width
                AppText {
                    objectName: "dmsInfoTitle"
                    width: parent.width
                    visible: record.modelData.showTitle
                    text: record.modelData.title
                    textStyle: DMSStyleText.infoTitleTextStyle
                }
                Item { width: 1; height: 12; visible: record.modelData.showTitle }
                AppText {
                    objectName: "dmsInfoText"
                    width: parent.width
                    visible: record.modelData.showText
                    text: record.modelData.text
                    textStyle: DMSStyleText.infoTextStyle
                }
                Column {
                    objectName: "dmsInfoPoints"
                    width: parent.width
                    spacing: 8
                    visible: record.modelData.showList
                    Repeater {
                        model: record.modelData.points
                        delegate: Row {
                            required property string modelData
                            width: parent.width
                            spacing: 6
                            AppText { id: bullet; text: "●"; textStyle: DMSStyleText.infoBulletTextStyle }
                            AppText {
                                objectName: "dmsInfoPoint"
                                width: parent.width - bullet.width - 6
                                text: modelData
                                textStyle: DMSStyleText.infoTextStyle
                            }
                        }
                    }
                }
                Text {
                    objectName: "dmsInfoMultiText"
                    width: parent.width
                    visible: record.modelData.showMultiText
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    text: record.modelData.multiText
                    font: DMSStyleText.infoTextStyle.font
                }
                Item { width: 1; height: 32; visible: record.modelData.hasContent }
            }
        }
        Item {
            objectName: "dmsInfoClose"
            width: 24; height: 24
            anchors.top: parent.top
            anchors.topMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            AppSvg { anchors.fill: parent; image: Assets.icClose }
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: if (sheet.modal) sheet.modal.dismiss()
            }
        }
    }
}
