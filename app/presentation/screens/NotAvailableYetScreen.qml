import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Marlevo

// The page of every route whose screen is not part of the app yet. The route's name is for the
// log and the tests only: the customer never sees an internal name.
Page {
    id: screen
    objectName: "NotAvailableYetScreen"

    required property string routeName
    property RoutePage routePage: null

    background: Rectangle { color: AppTheme.pageBackground }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        Label {
            objectName: "notAvailableLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("not_available_yet.title")
            font.pixelSize: 20
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("not_available_yet.text")
            font.pixelSize: 14
            wrapMode: Text.WordWrap
        }
        Button {
            objectName: "backButton"
            Layout.alignment: Qt.AlignHCenter
            visible: screen.routePage !== null && screen.routePage.router.canPop()
            text: qsTr("not_available_yet.back")
            onClicked: screen.routePage.router.pop()
        }
    }
}
