import QtQuick
import Marlevo

// "Payment accepted" in the platform's look, with one "ok" that closes it.
AppPlatformedBuilder {
    id: root
    objectName: "OSAGOPaymentSuccessfulDialog"
    property ModalHandle modal: null
    readonly property var actions: [{ text: qsTr("ok"), value: "ok" }]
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
        actions: root.actions
        onActionTriggered: root.finish()
    }
}
