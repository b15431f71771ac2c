import QtQuick
import Marlevo
import QtQuick.Controls

// Lives at window level and opens the update dialogs the update check asks for.
Item {
    id: host

    required property AppUpdateDialogs dialogs

    HardUpdateUi {
        id: hardDialog
        objectName: "hardUpdateDialog"
        onUpdateRequested: (storeUrl) => host.dialogs.openStore(storeUrl)
    }

    SoftUpdateUI {
        id: softDialog
        objectName: "softUpdateDialog"
        onUpdateRequested: (storeUrl) => host.dialogs.openStore(storeUrl)
    }

    Connections {
        target: host.dialogs
        function onHardUpdateRequested(appVersion, storeUrl) {
            hardDialog.appVersion = appVersion
            hardDialog.storeUrl = storeUrl
            hardDialog.open()
        }
        function onSoftUpdateRequested(appVersion, storeUrl) {
            softDialog.appVersion = appVersion
            softDialog.storeUrl = storeUrl
            softDialog.open()
        }
    }
}
