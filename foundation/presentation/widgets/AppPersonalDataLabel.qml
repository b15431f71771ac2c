import QtQuick
import Marlevo

// The consent line under forms that send personal data. A tap opens the insurer's document
// "agreement_personal_data" from the documents list (`clicked` tells the page as well).
Item {
    id: root
    signal clicked()
    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: label.implicitHeight

    AppText {
        id: label
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("feedback_politic_label_1") + " " + qsTr("feedback_politic_label_2")
        textStyle: AppTextStyle.body3Regular
        color: AppTheme.lineDark
    }
    Rectangle {
        anchors.fill: parent
        color: AppTheme.black
        opacity: area.pressed ? 0.06 : 0
        radius: 4
    }
    AppTapArea {
        accessibleName: qsTr("feedback_politic_label_2")
        accessibleRole: Accessible.Link
        id: area
        anchors.fill: parent
        onClicked: {
            DataUtils.checkAndOpenUrl("agreement_personal_data")
            root.clicked()
        }
    }
}
