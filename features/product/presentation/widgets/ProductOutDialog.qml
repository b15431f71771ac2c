import QtQuick
import Marlevo

// The leave dialog of the travel screens: the OSAGO one, whose "out" here goes back to the root
// screen and keeps the draft. Shown in the overlay with {router}: the screen's router.
OSAGOOutDialog {
    objectName: "ProductOutDialog"
    function leave(target) {
        ProductExit.leave(target)
    }
}
