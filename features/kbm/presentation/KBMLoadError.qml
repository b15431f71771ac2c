import QtQuick
import Marlevo

// A failed load: what went wrong and another try.
Column {
    id: root
    property string message
    signal retry()

    spacing: 24 * AppScale.heightFactor

    AppText {
        objectName: "loadErrorText"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.message
        textFormat: Text.PlainText
        textStyle: AppTextStyle.body1Regular.withColor(AppTheme.lineDark)
    }
    AppLargeButton {
        objectName: "retryButton"
        text: qsTr("retry")
        onClicked: root.retry()
    }
}
