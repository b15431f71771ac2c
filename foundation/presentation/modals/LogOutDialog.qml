import QtQuick
import Marlevo

// The log-out question in the platform's look; closes with true only on "out".
AppPlatformedBuilder {
    id: dialog
    property ModalHandle modal
    width: parent ? parent.width : 300

    function answer(value) {
        if (!modal) return
        if (value === true) modal.close(true)
        else modal.dismiss()
    }

    otherComponent: AppMaterialAlertDialog {
        title: qsTr("exit_profile")
        text: qsTr("modal_question_1")
        actions: [{ text: qsTr("cancel").toUpperCase(), value: false },
                  { text: qsTr("out").toUpperCase(), value: true }]
        onActionTriggered: function (value) { dialog.answer(value) }
    }
    iosComponent: AppCupertinoAlertDialog {
        title: qsTr("exit_profile")
        text: qsTr("modal_question_1")
        actions: [{ text: qsTr("cancel"), value: false }, { text: qsTr("out"), value: true }]
        onActionTriggered: function (value) { dialog.answer(value) }
    }
}
