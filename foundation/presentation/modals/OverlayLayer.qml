import QtQuick
import QtQuick.Window
import Marlevo

// The window-level overlay: sheets and dialogs, then the top snack bars above everything.
// The main window hosts exactly one; it also hands the window to the screen adaptation.
Item {
    id: layer
    property bool tracksWindow: true
    anchors.fill: parent
    z: 10000

    Component.onCompleted: if (tracksWindow && Window.window) ScreenAdaptation.trackWindow(Window.window)

    Repeater {
        model: Overlays.modals
        delegate: ModalHost {}
    }
    Repeater {
        model: Overlays.snackBars
        delegate: TopSnackBar {}
    }
}
