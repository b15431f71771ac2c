import QtQuick
import QtQuick.Controls
import Marlevo

ApplicationWindow {
    id: window
    width: 375
    height: 812
    visible: true
    title: "Марлево"
    color: "#F5F5F6"

    // Everything below the providers is built again when the interface language changes.
    Repeater {
        model: [Providers.localeKey]
        delegate: Item {
            width: window.contentItem.width
            height: window.contentItem.height

            RouterView {
                objectName: "rootRouterView"
                anchors.fill: parent
                // The other platform gives every page a top inset.
                anchors.topMargin: Providers.otherPlatform ? 25 : 0
                router: Providers.router
            }
        }
    }

    AppUpdateDialogHost {
        anchors.fill: parent
        dialogs: Providers.appUpdateDialogs
    }

    // Snack bars, sheets and dialogs above every page.
    OverlayLayer {}
}
