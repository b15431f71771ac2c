import QtQuick
import Marlevo

// The title bar of the OSAGO picker sheet: the title over four fifths of the width, the "close"
// button over the last fifth.
Item {
    id: root
    property string title
    signal closeClicked()

    implicitWidth: parent ? parent.width : AppScale.w(343)
    implicitHeight: Math.max(titleText.implicitHeight + 2 * AppScale.h(16), closeButton.implicitHeight)

    AppText {
        id: titleText
        objectName: "sheetTitle"
        x: AppScale.w(16)
        width: root.width * 4 / 5 - 2 * AppScale.w(16)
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
