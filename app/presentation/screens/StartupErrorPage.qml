import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Marlevo

// Shown when the start sequence failed: the error and a way to try again.
ApplicationWindow {
    id: page
    width: 375
    height: 812
    visible: true
    title: "Марлево"
    color: AppTheme.pageBackground

    required property string errorText
    signal retryRequested()

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 18
            text: qsTr("startup_error.title")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: AppTheme.lineDark
            text: page.errorText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            id: retryButton
            objectName: "retryButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("startup_error.retry")
            Accessible.name: text
            // Pressed by assistive technology as by a tap.
            Accessible.onPressAction: retryButton.clicked()
            onClicked: page.retryRequested()
        }
    }
}
