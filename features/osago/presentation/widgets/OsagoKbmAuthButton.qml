import QtQuick
import Marlevo

// The entry to the bonus-malus (KBM) requests on the main screen.
AppListTile {
    id: root
    property var router: null

    objectName: "osagoKbmAuthButton"
    leading: Assets.icKbmAuth
    title: qsTr("kbm_auth_button")
    subtitle: ""
    trailing: Assets.icForward
    onClicked: OSAGOKit.openKbmRequests(root.router)
}
