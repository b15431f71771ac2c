import QtQuick
import QtQuick.Controls
import Marlevo

ApplicationWindow {
    id: window
    width: 375
    height: 812
    visible: true
    title: "Марлево"
    color: AppTheme.pageBackground

    // Everything below the providers is built again when the interface language changes.
    Repeater {
        model: [Providers.localeKey]
        delegate: Item {
            // A Repeater's delegates are children of its parent: the window's content.
            anchors.fill: parent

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
