import QtQuick
import Marlevo

// The note of the buy sheet on the documents to have at hand, on a faint brand tint.
Rectangle {
    id: root
    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(icon.height, label.implicitHeight) + 32
    radius: 8 * AppScale.radiusFactor
    color: Qt.rgba(AppTheme.brand.r, AppTheme.brand.g, AppTheme.brand.b, 0.08)

    AppSvg {
        id: icon
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        image: Assets.icInfo
        color: AppTheme.brand
        boxWidth: 24
        boxHeight: 24
    }
    AppText {
        id: label
        objectName: "warningText"
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("osago_modal_info")
        textStyle: OSAGOTextStyles.modalInfoTextStyle
    }
}
