import QtQuick
import Marlevo

// The title bar of the OSAGO picker sheet: the title over four fifths of the width, the "close"
// button over the last fifth.
Item {
    id: root
    property string title
    signal closeClicked()

    implicitWidth: parent ? parent.width : 343 * AppScale.widthFactor
    implicitHeight: Math.max(titleText.implicitHeight + 2 * 16 * AppScale.heightFactor, closeButton.implicitHeight)

    AppText {
        id: titleText
        objectName: "sheetTitle"
        x: 16 * AppScale.widthFactor
        width: root.width * 4 / 5 - 2 * 16 * AppScale.widthFactor
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textStyle: AppTextStyle.body2Regular
        color: AppTheme.lineDark
    }
    AppSmallButton {
        id: closeButton
        objectName: "sheetCloseButton"
        x: root.width * 4 / 5
        width: root.width / 5
        height: root.height
        text: qsTr("close")
        textStyle: AppTextStyle.body2Bold
        color: AppTheme.brand
        horizontalAlignment: Text.AlignHCenter
        onClicked: root.closeClicked()
    }
}
