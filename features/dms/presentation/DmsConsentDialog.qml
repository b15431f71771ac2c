import QtQuick
import Marlevo

// The consent to the processing of the insured's data, asked before the first cabinet login of a
// policy; closes with true only on "accept".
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
        objectName: "dmsConsentDialog"
        title: qsTr("dms_consent_title")
        text: qsTr("dms_consent_text")
        actions: [{ text: qsTr("cancel").toUpperCase(), value: false },
                  { text: qsTr("dms_consent_accept").toUpperCase(), value: true }]
        onActionTriggered: function (value) { dialog.answer(value) }
    }
    iosComponent: AppCupertinoAlertDialog {
        objectName: "dmsConsentDialog"
        title: qsTr("dms_consent_title")
        text: qsTr("dms_consent_text")
        actions: [{ text: qsTr("cancel"), value: false }, { text: qsTr("dms_consent_accept"), value: true }]
        onActionTriggered: function (value) { dialog.answer(value) }
    }
}
