import QtQuick
import Marlevo

// The exit dialog of the OSAGO screens in the platform's look: "cancel" stays, "out" leaves to
// the root screen (ending a running calculation or payment request). Shown in the overlay with
// {router}: the screen's router. Other purchases reuse it with their own `leave`.
AppPlatformedBuilder {
    id: root
    objectName: "OSAGOOutDialog"
    property var modal: null
    property var router: null
    // What "out" does with the router once the dialog closes (a dialog based on this one may
    // declare its own).
    function leave(target) {
        OSAGOExit.leave(target)
    }
    function finish(value) {
        if (value === "out") {
            if (root.modal) root.modal.close("out")
            root.leave(root.router)
        } else if (root.modal) {
            root.modal.dismiss()
        }
    }
    otherComponent: AppMaterialAlertDialog {
        title: qsTr("close_form")
        text: qsTr("osago_logout_content")
        actions: [{ text: qsTr("cancel"), value: "cancel" }, { text: qsTr("out"), value: "out" }]
        onActionTriggered: value => root.finish(value)
    }
    iosComponent: AppCupertinoAlertDialog {
        title: qsTr("close_form")
        text: qsTr("osago_logout_content")
        titleTextStyle: OSAGOTextStyles.dialogTitleTextStyle
        textTextStyle: OSAGOTextStyles.dialogContentTextStyle
        actions: [{ text: qsTr("cancel"), value: "cancel", textStyle: OSAGOTextStyles.dialogButtonCancelTextStyle },
                  { text: qsTr("out"), value: "out", textStyle: OSAGOTextStyles.dialogButtonOutTextStyle }]
        onActionTriggered: value => root.finish(value)
    }
}
