import QtQuick
import Marlevo

// The exit dialog of the OSAGO screens: "out" leaves to the root screen, ending a running
// calculation or payment request. Shown in the overlay with {router}: the screen's router.
LeaveFormDialog {
    objectName: "OSAGOOutDialog"
    function leave(target) {
        OSAGOExit.leave(target)
    }
}
