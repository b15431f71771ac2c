import QtQuick
import Marlevo

// The title row of a sheet: the title over two thirds of the width and the "close" text button
// over the last third.
Item {
    id: root
    property string title
    signal closeClicked()

    implicitWidth: parent ? parent.width : AppScale.w(375)
    implicitHeight: Math.max(titleText.implicitHeight + 2 * AppScale.h(16), closeButton.implicitHeight)

    AppText {
        id: titleText
        x: AppScale.h(6)
        width: root.width * 2 / 3 - 2 * AppScale.h(6)
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textStyle: AppTextStyle.body2Regular
        color: AppTheme.lineDark
    }
    AppSmallButton {
        id: closeButton
        objectName: "sheetCloseButton"
        x: root.width * 2 / 3
        width: root.width / 3
        height: root.height
        text: qsTr("close")
        textStyle: AppTextStyle.body2Bold
        color: AppTheme.brand
        horizontalAlignment: Text.AlignRight
        margin: ({ left: AppScale.h(6), top: 0, right: AppScale.h(6), bottom: 0 })
        onClicked: root.closeClicked()
    }
}
