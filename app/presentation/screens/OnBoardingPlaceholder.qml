import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Marlevo

// Stands in for the onboarding pages until they are part of the app: one page with a button
// that finishes the onboarding.
Page {
    id: page
    objectName: "OnBoardingPlaceholder"
    signal finished()

    background: Rectangle { color: "#F5F5F6" }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "OnBoardingScreen"
            color: "#9E9E9F"
        }
        Button {
            objectName: "finishButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("onboarding.finish")
            onClicked: page.finished()
        }
    }
}
