import QtQuick
import Marlevo

// The exit dialog of the mortgage flow in the platform's look: "cancel" stays, "out" returns to the
// root screen; the draft, the shared data and the prices stay as they are.
AppPlatformedBuilder {
    id: root
    objectName: "MortgageExitDialog"
    property var modal: null
    property var router: null
    function finish(value: string) {
        if (value === "out") {
            if (root.modal) root.modal.close("out")
            MortgageExit.leave(root.router)
        } else if (root.modal) {
            root.modal.dismiss()
        }
    }
    otherComponent: AppMaterialAlertDialog {
        title: qsTr("osago_logout_content")
        actions: [{ text: qsTr("cancel").toUpperCase(), value: "cancel" }, { text: qsTr("out").toUpperCase(), value: "out" }]
        onActionTriggered: value => root.finish(value)
    }
    iosComponent: AppCupertinoAlertDialog {
        title: qsTr("osago_logout_content")
        titleTextStyle: KitTextStyles.dialogTitleTextStyle
        actions: [{ text: qsTr("cancel"), value: "cancel", textStyle: AppTextStyle.body3Regular },
                  { text: qsTr("out"), value: "out", textStyle: AppTextStyle.body3Regular }]
        onActionTriggered: value => root.finish(value)
    }
}
