import QtQuick
import Marlevo

// The access-code sheet of the debug tools. Four digits equal to `accessCode` close the sheet and
// push `screen` on `router`; anything else clears the cells and shows the wrong-code state until
// the next change.
Item {
    id: root
    objectName: "accessToDebugModal"

    // The debug screen to open and its properties.
    property url screen
    property var screenProperties: ({})
    property string accessCode
    // The StackRouter the screen is pushed on.
    property var router: null
    // The sheet's handle (set by the overlay).
    property var modal: null

    property bool hasError: false
    readonly property AuthPinInput pinInput: pin

    function submit(code) {
        if (DebugTools.checkAccessCode(code, root.accessCode)) {
            if (root.modal) root.modal.close(true)
            if (root.router && String(root.screen) !== "")
                root.router.pushScreenUrl(root.screen, root.screenProperties)
            pin.clear()
        } else {
            pin.clear()
            root.hasError = true
            pin.forceInputFocus()
        }
    }

    implicitWidth: pin.implicitWidth
    implicitHeight: column.implicitHeight

    Component.onCompleted: Qt.callLater(pin.forceInputFocus)

    Column {
        id: column
        width: parent.width
        topPadding: 50
        bottomPadding: 50

        AuthPinInput {
            id: pin
            objectName: "authPinInput"
            width: column.width
            hasError: root.hasError
            onCompleted: code => root.submit(code)
            onEdited: if (root.hasError) root.hasError = false
        }
    }
}
