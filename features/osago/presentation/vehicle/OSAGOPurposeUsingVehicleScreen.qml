import QtQuick
import Marlevo

// The last vehicle step: the purposes of use under the nameplate of the whole vehicle.
Item {
    id: screen
    objectName: "OSAGOPurposeUsingVehicleScreen"

    required property OSAGOPurposeUsingVehicleViewModel viewModel
    property RoutePage routePage: null

    OSAGOVehicleListPage {
        anchors.fill: parent
        step: screen.viewModel
        router: screen.routePage ? screen.routePage.router : null
        searchShown: false
    }
}
