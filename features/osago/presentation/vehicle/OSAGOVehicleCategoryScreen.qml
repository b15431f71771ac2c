import QtQuick
import Marlevo

// The first vehicle step: the categories of the back office. A tap opens the makes.
Item {
    id: screen
    objectName: "OSAGOVehicleCategoryScreen"

    required property OSAGOVehicleCategoryViewModel viewModel
    property RoutePage routePage: null

    OSAGOVehicleListPage {
        anchors.fill: parent
        step: screen.viewModel
        router: screen.routePage ? screen.routePage.router : null
        searchShown: false
    }
}
