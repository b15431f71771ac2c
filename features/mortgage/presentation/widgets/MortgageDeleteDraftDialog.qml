import QtQuick
import Marlevo

// The delete-draft dialog of the mortgage flow in the platform's look: "cancel" stays, "out"
// removes the current draft and returns to the root screen.
AppPlatformedBuilder {
    id: root
    objectName: "MortgageDeleteDraftDialog"
    property var modal: null
    property var router: null
    function finish(value: string) {
        if (value === "out") {
            if (root.modal) root.modal.close("out")
            MortgageDraftActions.removeCurrentDraftAndLeave(root.router)
        } else if (root.modal) {
            root.modal.dismiss()
        }
    }
    otherComponent: AppMaterialAlertDialog {
        title: qsTr("remove_draft")
        actions: [{ text: qsTr("cancel").toUpperCase(), value: "cancel" },
                  { text: qsTr("out").toUpperCase(), value: "out" }]
        onActionTriggered: value => root.finish(value)
    }
    iosComponent: AppCupertinoAlertDialog {
        title: qsTr("remove_draft")
        titleTextStyle: KitTextStyles.dialogTitleTextStyle
        actions: [{ text: qsTr("cancel"), value: "cancel", textStyle: AppTextStyle.body3Regular },
                  { text: qsTr("out"), value: "out", textStyle: AppTextStyle.body3Regular }]
        onActionTriggered: value => root.finish(value)
    }
}
