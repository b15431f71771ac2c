import QtQuick
import Marlevo

// The leave dialog of the travel screens in the platform's look: "cancel" stays, "out" goes back
// to the root screen and keeps the draft. Shown in the overlay with {router}: the screen's router.
AppPlatformedBuilder {
    id: root
    objectName: "ProductOutDialog"
    property var modal: null
    property var router: null
    function finish(value) {
        if (value === "out") {
            if (root.modal) root.modal.close("out")
            ProductExit.leave(root.router)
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
