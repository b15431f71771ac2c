import QtQuick
import Marlevo

// The remove dialog of showRemoveDialog in the platform's look: the title, the warning text,
// "cancel" (closes) and "delete" (confirms; the caller's action closes or navigates away).
AppPlatformedBuilder {
    id: root
    property var modal: null
    property string title
    // The warning under the title (the drafts' dialogs pass their own).
    property string text: qsTr("remove_driver_text")
    property RemoveConfirmation confirmation: null

    function act(value) {
        if (value === "delete") {
            if (root.confirmation) root.confirmation.confirm()
        } else if (root.modal) {
            root.modal.dismiss()
        }
    }

    // The platform's dialog shows this one's texts (set from here: the dialog is a component).
    Binding {
        target: root.item
        property: "title"
        value: root.title
        when: root.item !== null
    }
    Binding {
        target: root.item
        property: "text"
        value: root.text
        when: root.item !== null
    }

    iosComponent: AppCupertinoAlertDialog {
        actions: [{ text: qsTr("cancel"), value: "cancel" },
                  { text: qsTr("delete"), value: "delete", destructive: true }]
        onActionTriggered: value => root.act(value)
    }
    otherComponent: AppMaterialAlertDialog {
        actions: [{ text: qsTr("cancel"), value: "cancel" }, { text: qsTr("delete"), value: "delete" }]
        onActionTriggered: value => root.act(value)
    }
}
