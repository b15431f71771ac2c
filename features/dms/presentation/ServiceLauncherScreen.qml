import QtQuick
import Marlevo

// The bills of the services used under the franchise: the spinner, the empty page, the consent
// to the franchise terms (until this login accepted them) or the bill list.
Rectangle {
    id: screen
    objectName: "ServiceLauncherScreen"
    property RoutePage routePage
    required property ServiceLauncherViewModel viewModel
    color: AppTheme.pageBackground

    PageAppBar {
        id: appBar
        width: parent.width
        title: qsTr("accounts_and_services")
        backArrow: true
        router: screen.routePage ? screen.routePage.router : null
    }

    Item {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        AppProgressIndicator {
            anchors.centerIn: parent
            visible: screen.viewModel.face === ServiceLauncherViewModel.Loading
        }
        ServiceEmptyPage {
            anchors.fill: parent
            visible: screen.viewModel.face === ServiceLauncherViewModel.Empty
        }
        ConfirmServicePage {
            anchors.fill: parent
            visible: screen.viewModel.face === ServiceLauncherViewModel.Consent
            viewModel: screen.viewModel
        }
        ServicesScreen {
            anchors.fill: parent
            visible: screen.viewModel.face === ServiceLauncherViewModel.List
            viewModel: screen.viewModel
        }
    }
}
