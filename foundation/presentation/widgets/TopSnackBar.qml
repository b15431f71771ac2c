import QtQuick
import Marlevo

// Holds one banner of the overlay: slides it in from above, keeps it, slides it out. The phases
// and their timings come from the entry (Overlays, on the app's clock); this only animates them.
// A tap anywhere on the banner closes it.
Item {
    id: root
    required property TopSnackBarEntry entry
    property real slide: -1          // in banner heights: -1 above its place, 0 in place
    property real topOffset: 16
    readonly property bool leaving: entry.phase === TopSnackBarEntry.SlidingOut
                                    || entry.phase === TopSnackBarEntry.Removed

    objectName: "topSnackBar"
    x: 16
    width: parent ? parent.width - 32 : 0
    height: banner.implicitHeight
    y: ScreenAdaptation.topInset + topOffset + slide * height

    Behavior on slide { NumberAnimation { duration: 500; easing.type: Easing.InOutCubic } }
    Behavior on topOffset { NumberAnimation { duration: 500 } }

    Component.onCompleted: slide = 0
    onLeavingChanged: if (leaving) { slide = -1; topOffset = 0 }

    AppTopSnackBar {
        id: banner
        width: parent.width
        background: root.entry.background
        accent: root.entry.accent
        title: root.entry.title
        subtitle: root.entry.subtitle
        hasSubtitle: root.entry.hasSubtitle
        icon: root.entry.icon
        maxlines: root.entry.maxlines
        titleReadByControl: true
    }
    AppTapArea {
        accessibleName: root.entry.title
        accessibleLines: [root.entry.hasSubtitle ? root.entry.subtitle : ""]
        anchors.fill: parent
        onClicked: root.entry.tap()
    }
}
