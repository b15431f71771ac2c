import QtQuick
import QtQuick.Controls
import Marlevo

ApplicationWindow {
    id: window
    width: 375
    height: 812
    visible: true
    title: "Марлево"
    color: "#F5F5F6"

    // Snack bars, sheets and dialogs above every page.
    OverlayLayer {}
}
