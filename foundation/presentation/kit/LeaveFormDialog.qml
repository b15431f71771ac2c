import QtQuick
import Marlevo

// The leave dialog of the purchase forms in the platform's look: "cancel" stays, "out" closes the
// dialog and calls `leave` with {router}, the screen's router. Each purchase declares its own
// `leave` (where the customer goes, what is ended on the way).
AppPlatformedBuilder {
    id: root
    property var modal: null
    property var router: null
    // What "out" does with the router once the dialog closes.
    function leave(target) {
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
        titleTextStyle: KitTextStyles.dialogTitleTextStyle
        textTextStyle: KitTextStyles.dialogContentTextStyle
        actions: [{ text: qsTr("cancel"), value: "cancel", textStyle: KitTextStyles.dialogButtonCancelTextStyle },
                  { text: qsTr("out"), value: "out", textStyle: KitTextStyles.dialogButtonOutTextStyle }]
        onActionTriggered: value => root.finish(value)
    }
}
