import QtQuick
import Marlevo

// The title row of a sheet: the title over two thirds of the width and the "close" text button
// over the last third.
Item {
    id: root
    property string title
    signal closeClicked()

    implicitWidth: parent ? parent.width : 375 * AppScale.widthFactor
    implicitHeight: Math.max(titleText.implicitHeight + 2 * 16 * AppScale.heightFactor, closeButton.implicitHeight)

    AppText {
        id: titleText
        x: 6 * AppScale.heightFactor
        width: root.width * 2 / 3 - 2 * 6 * AppScale.heightFactor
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
        margin: ({ left: 6 * AppScale.heightFactor, top: 0, right: 6 * AppScale.heightFactor, bottom: 0 })
        onClicked: root.closeClicked()
    }
}
