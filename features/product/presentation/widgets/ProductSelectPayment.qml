import QtQuick
import Marlevo

// The payment method of a travel purchase between two divider lines: the caption, then the chosen
// method's row, which asks for the picker (`clicked`). `paymentType`: the method's name.
Column {
    id: root
    property string paymentType: "cTypePaySBPElplat"
    signal clicked()

    spacing: 8 * AppScale.heightFactor

    AppDivider { width: root.width }
    AppText {
        width: root.width
        text: qsTr("payment_method").toUpperCase()
        textStyle: AppTextStyle.body3Caps
        color: AppTheme.lineDark
    }
    AppSelectPayment {
        objectName: "selectPayment"
        width: root.width
        paymentType: root.paymentType
        onClicked: root.clicked()
    }
    AppDivider { width: root.width }
}
