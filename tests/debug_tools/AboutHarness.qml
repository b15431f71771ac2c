import QtQuick
import QtQuick.Controls
import Marlevo

// Stands in for the About screen: its header wrapped in the debug gate, as the real screen does
// with DebugTools.enabled and DebugTools.accessCode.
Page {
    id: page
    objectName: "AboutHarness"

    property RoutePage routePage: null
    property bool debugEnabled: false
    property string accessCode: ""
    property int headerTaps: 0

    background: Rectangle { color: "white" }

    EasterEggDebugMode {
        objectName: "gate"
        width: page.width
        debugEnabled: page.debugEnabled
        accessCode: page.accessCode
        screen: DebugTools.testScreen
        router: page.routePage ? page.routePage.router : null

        Rectangle {
            objectName: "aboutHeader"
            width: page.width
            height: 160
            color: "#F5F5F6"
            AppText {
                anchors.centerIn: parent
                text: "Марлево 1.0.0 prod"
            }
            // An interactive part of the header keeps working and records no gesture.
            Rectangle {
                objectName: "headerButton"
                anchors.right: parent.right
                anchors.top: parent.top
                width: 48
                height: 48
                color: "#E5E5E5"
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.headerTaps++
                }
            }
        }
    }
}
