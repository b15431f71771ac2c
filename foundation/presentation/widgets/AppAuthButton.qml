import QtQuick
import Marlevo

// Invites a guest to log in. `clicked` is where the page pushes the login route on its router.
AppListTile {
    leading: Assets.icPerson
    title: qsTr("exp_item_auth")
    subtitle: qsTr("for_all_product")
    trailing: Assets.icForward
}
