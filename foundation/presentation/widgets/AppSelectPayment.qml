import QtQuick
import Marlevo

// The chosen payment method as a row that opens the method picker (`clicked`). `paymentType` is
// the text form of ProductPaymentType: "cTypePaySBPElplat" (fast payment system) or
// "cTypePaySberbank" (card online). The row keeps no choice of its own.
Item {
    id: root
    property string paymentType: "cTypePaySBPElplat"
    signal clicked()
    readonly property bool isSbp: paymentType !== "cTypePaySberbank"

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(16 * AppScale.heightFactor, label.implicitHeight, arrow.height) + 16 * AppScale.heightFactor

    AppSvg {
        id: picture
        objectName: "paymentPicture"
        anchors.verticalCenter: parent.verticalCenter
        image: root.isSbp ? Assets.icProductPaymentSbp : Assets.icProductPaymentCard
        boxWidth: 24 * AppScale.widthFactor
        boxHeight: 16 * AppScale.heightFactor
    }
    AppText {
        Accessible.ignored: true
        id: label
        objectName: "paymentLabel"
        anchors.left: picture.right
        anchors.leftMargin: 12 * AppScale.widthFactor
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.isSbp ? qsTr("payment_texts.pay_with_sbp") : qsTr("payment_texts.by_card_online")
        textStyle: AppTextStyle.body2Regular
        maximumLineCount: 1
        wrapMode: Text.NoWrap
    }
    AppSvg {
        id: arrow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        image: Assets.icForward
        color: AppTheme.lineDark
    }
    AppTapArea {
        accessibleName: root.isSbp ? qsTr("payment_texts.pay_with_sbp") : qsTr("payment_texts.by_card_online")
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
