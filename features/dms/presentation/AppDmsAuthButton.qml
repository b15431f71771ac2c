import QtQuick
import Marlevo

// Invites a policy holder into the medical cabinet: a tap opens its login (on `router`, or the
// page's router of whoever places the tile).
AppListTile {
    id: root
    objectName: "AppDmsAuthButton"
    property var router: null
    implicitHeight: 70 * AppScale.heightFactor
    leading: Assets.icDms
    title: qsTr("exp_item_lk_dms")
    subtitle: qsTr("for_dms")
    trailing: Assets.icForward
    onClicked: if (root.router) root.router.pushNamed("EnterToDMSRoute")
}
