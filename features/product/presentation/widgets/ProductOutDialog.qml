import QtQuick
import Marlevo

// The leave dialog of the travel screens: "out" goes back to the root screen and keeps the draft.
// Shown in the overlay with {router}: the screen's router.
LeaveFormDialog {
    objectName: "ProductOutDialog"
    function leave(target) {
        ProductExit.leave(target)
    }
}
