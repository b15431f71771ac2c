import QtQuick
import Marlevo

// The model step: the models of the make under its nameplate, with the search field.
Item {
    id: screen
    objectName: "OSAGOAutomobileModelScreen"

    required property OSAGOAutomobileModelViewModel viewModel
    property RoutePage routePage: null

    OSAGOVehicleListPage {
        anchors.fill: parent
        step: screen.viewModel
        router: screen.routePage ? screen.routePage.router : null
        searchShown: true
    }
}
