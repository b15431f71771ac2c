import QtQuick
import Marlevo

// "Payment accepted" in the platform's look, with one "ok" that closes it.
AppPlatformedBuilder {
    id: root
    objectName: "OSAGOPaymentSuccessfulDialog"
    property ModalHandle modal: null
    readonly property var actions: [{ text: qsTr("ok"), value: "ok" }]  // upper-cased by the Material dialog
    function finish() { if (root.modal) root.modal.close("ok") }
    otherComponent: AppMaterialAlertDialog {
        title: qsTr("payment_accepted_title")
        text: qsTr("payment_accepted_text")
        actions: root.actions
        onActionTriggered: root.finish()
    }
    iosComponent: AppCupertinoAlertDialog {
        title: qsTr("payment_accepted_title")
        text: qsTr("payment_accepted_text")
        titleTextStyle: KitTextStyles.dialogTitleTextStyle
        textTextStyle: KitTextStyles.dialogContentTextStyle
        actions: [{ text: qsTr("ok").toUpperCase(), value: "ok", textStyle: KitTextStyles.dialogButtonCancelTextStyle }]
        onActionTriggered: root.finish()
    }
}
