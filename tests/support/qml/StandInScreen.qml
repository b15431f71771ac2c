import QtQuick
import QtQuick.Controls
import Marlevo

// The tests' page for a route whose real screen (or its holders) a test leaves out: it carries the
// route's name as a property (never as text) and goes back when its router can.
Page {
    id: screen
    objectName: "StandInScreen"

    required property string routeName
    property RoutePage routePage: null

    Column {
        anchors.centerIn: parent
        spacing: 16

        Label {
            objectName: "standInLabel"
            text: "Stand-in page"
        }
        Button {
            objectName: "backButton"
            visible: screen.routePage !== null && screen.routePage.router.canGoBack
            text: "Back"
            onClicked: screen.routePage.router.pop()
        }
    }
}
