import QtQuick
import Marlevo

// The payment-method row of the timeline: the chosen option between two thin dividers; a tap
// opens the picker with both options. `options`: [{icon, value}], fast payment system first.
Item {
    id: root
    objectName: "OSAGOMethodPayment"
    property var options: []
    property int selectedIndex: 0
    signal chosen(string value)

    readonly property var selected: options.length > selectedIndex ? options[selectedIndex] : ({ icon: "", value: "" })

    implicitWidth: parent ? parent.width : AppScale.w(343)
    implicitHeight: column.implicitHeight

    function openPicker() {
        const items = root.options.map(o => ({ iconValue: o.icon, value: o.value }))
        OSAGOKit.showAppealTypePicker(items, function (value) { root.chosen(String(value)) },
                                      qsTr("osago_method_payment"), items[root.selectedIndex] || null, root)
    }

    Column {
        id: column
        width: parent.width
        spacing: AppScale.h(12)
        Rectangle { width: parent.width; height: 1; color: "#E6E7E8" }
        AppText {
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
                boxWidth: AppScale.w(24)
            }
            AppText {
                id: label
                objectName: "methodPaymentText"
                anchors.left: icon.right
                anchors.leftMargin: AppScale.w(12)
                anchors.right: arrow.left
                anchors.rightMargin: AppScale.w(8)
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
                color: "#58595B"
            }
        }
        Rectangle { width: parent.width; height: 1; color: "#E6E7E8" }
    }
    MouseArea {
        objectName: "methodPaymentArea"
        anchors.fill: parent
        onClicked: root.openPicker()
    }
}
