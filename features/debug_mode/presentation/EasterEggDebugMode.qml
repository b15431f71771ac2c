import QtQuick
import Marlevo

// The hidden entry to the debug tools: wraps `child` (a header, say) and, while `debugEnabled`,
// records taps and long presses on it. The gate's four-gesture sequence opens the access-code
// sheet, which pushes `screen` on `router` when the code is right. Off, it shows the child and
// nothing else. Usage:
//
//   EasterEggDebugMode {
//       debugEnabled: DebugTools.enabled
//       accessCode: DebugTools.accessCode
//       screen: DebugTools.testScreen
//       router: page.routePage.router
//       AboutHeader { width: parent.width }
//   }
Item {
    id: root

    default property Item child: null
    property url screen
    property var screenProperties: ({})
    property string accessCode
    // Named so because Item.enabled would also disable the child.
    property bool debugEnabled: false
    property var router: null
    readonly property DebugGestureGate gate: gestures
    // The open access sheet's handle, if any.
    property var accessSheet: null

    implicitWidth: child ? child.implicitWidth : 0
    implicitHeight: child ? child.height : 0

    onChildChanged: if (child) child.parent = root
    Component.onCompleted: if (child) child.parent = root

    function openAccessSheet() {
        root.accessSheet = Overlays.showAppModalBottom(Qt.resolvedUrl("AccessToDebugModal.qml"), {
            screen: root.screen,
            screenProperties: root.screenProperties,
            accessCode: root.accessCode,
            router: root.router
        }, true)
    }

    DebugGestureGate {
        id: gestures
        enabled: root.debugEnabled
        onAccessRequested: root.openAccessSheet()
    }

    // not a tappable: the hidden gesture gate of the debug tools has no name on purpose
    TapHandler {
        objectName: "debugGestures"
        // A release after a long press may still report a tap; one press is one gesture.
        property bool longPressSeen: false
        enabled: gestures.enabled
        longPressThreshold: 0.5
        onPressedChanged: if (pressed) longPressSeen = false
        onLongPressed: {
            longPressSeen = true
            gestures.longPress()
        }
        onTapped: if (!longPressSeen) gestures.tap()
    }
}
