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
    required property DmsInfoListModel records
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
            visible: sheet.cubit.done && sheet.records.count === 0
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
            model: sheet.records
            delegate: Column {
                id: record
                required property string title
                required property string text
                required property list<string> points
                required property bool showTitle
                required property bool showText
                required property bool showList
                required property bool showMultiText
                required property bool hasContent
                required property string multiText
                width: ListView.view.width
                AppText {
                    objectName: "dmsInfoTitle"
                    width: parent.width
                    visible: record.showTitle
                    text: record.title
                    textStyle: DMSStyleText.infoTitleTextStyle
                }
                Item { width: 1; height: 12; visible: record.showTitle }
                AppText {
                    objectName: "dmsInfoText"
                    width: parent.width
                    visible: record.showText
                    text: record.text
                    textStyle: DMSStyleText.infoTextStyle
                }
                Column {
                    objectName: "dmsInfoPoints"
                    width: parent.width
                    spacing: 8
                    visible: record.showList
                    Repeater {
                        model: record.points
                        delegate: Row {
                            id: point
                            required property string modelData
                            width: parent.width
                            spacing: 6
                            AppText { id: bullet; Accessible.ignored: true; text: "●"; textStyle: DMSStyleText.infoBulletTextStyle }
                            AppText {
                                objectName: "dmsInfoPoint"
                                width: parent.width - bullet.width - 6
                                text: point.modelData
                                textStyle: DMSStyleText.infoTextStyle
                            }
                        }
                    }
                }
                Text {
                    id: multiText
                    objectName: "dmsInfoMultiText"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: UiKit.plainText(multiText.text)
                    width: parent.width
                    visible: record.showMultiText
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    text: record.multiText
                    font: DMSStyleText.infoTextStyle.font
                }
                Item { width: 1; height: 32; visible: record.hasContent }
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
            AppTapArea {
                accessibleName: qsTr("a11y.close")
                anchors.fill: parent
                anchors.margins: -8
                onClicked: if (sheet.modal) sheet.modal.dismiss()
            }
        }
    }
}
