import QtQuick
import Marlevo

// The payment-method row of the timeline: the chosen option between two thin dividers; a tap
// asks for the picker with both options (pickerRequested; the page's view model opens it).
Item {
    id: root
    objectName: "OSAGOMethodPayment"
    property osagoPaymentOption selected
    signal pickerRequested()

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 12 * AppScale.heightFactor
        Rectangle { width: parent.width; height: 1; color: AppTheme.separator }
        AppText {
            Accessible.ignored: true
            width: parent.width
            text: qsTr("osago_method_payment").toUpperCase()
            textStyle: OSAGOTextStyles.methodPaymentTitleTextStyle
        }
        Item {
            width: parent.width
            height: Math.max(icon.height, label.implicitHeight)
            AppSvg {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                image: root.selected.icon
                boxWidth: 24 * AppScale.widthFactor
            }
            AppText {
                id: label
                objectName: "methodPaymentText"
                anchors.left: icon.right
                anchors.leftMargin: 12 * AppScale.widthFactor
                anchors.right: arrow.left
                anchors.rightMargin: 8 * AppScale.widthFactor
                anchors.verticalCenter: parent.verticalCenter
                text: root.selected.value
                textStyle: OSAGOTextStyles.methodPaymentTextStyle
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
        }
        Rectangle { width: parent.width; height: 1; color: AppTheme.separator }
    }
    AppTapArea {
        accessibleName: qsTr("osago_method_payment")
        accessibleLines: [root.selected.value]
        objectName: "methodPaymentArea"
        anchors.fill: parent
        onClicked: root.pickerRequested()
    }
}
