import QtQuick
import Marlevo

// Asks before the form steps are left, in the platform's look: "cancel" stays, "out" closes the
// whole flow and returns to the root page. Shown in the overlay with {router}: the page's router.
AppPlatformedBuilder {
    id: root
    objectName: "KBMExitDialog"
    property var modal: null
    property var router: null

    function finish(value: string) {
        if (value === "out") {
            if (root.modal) root.modal.close("out")
            KBMFlow.leave(root.router)
        } else if (root.modal) {
            root.modal.dismiss()
        }
    }
    // The actions are wired here, outside the dialogs' components, where this dialog is in scope.
    onLoaded: {
        const material = item as AppMaterialAlertDialog
        if (material) material.actionTriggered.connect(value => root.finish(String(value)))
        const cupertino = item as AppCupertinoAlertDialog
        if (cupertino) cupertino.actionTriggered.connect(value => root.finish(String(value)))
    }
    otherComponent: AppMaterialAlertDialog {
        title: qsTr("close_form")
        actions: [{ text: qsTr("cancel"), value: "cancel" }, { text: qsTr("out"), value: "out" }]
    }
    iosComponent: AppCupertinoAlertDialog {
        title: qsTr("close_form")
        actions: [{ text: qsTr("cancel"), value: "cancel" }, { text: qsTr("out"), value: "out" }]
    }
}
