import QtQuick
import Marlevo
import QtQuick.Controls

// The compulsory update: nothing closes it (no back, no tap outside) until the app is updated.
Popup {
    id: dialog

    property string appVersion
    property string storeUrl

    signal updateRequested(string storeUrl)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width - 32 : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    leftPadding: 16
    rightPadding: 16
    topPadding: 28
    bottomPadding: 12
    background: Rectangle { color: AppTheme.white; radius: 8 }

    contentItem: AppUpdateCard {
        appVersion: dialog.appVersion
        textKey: "hard_update_text"
        onUpdateClicked: dialog.updateRequested(dialog.storeUrl)
    }
}
