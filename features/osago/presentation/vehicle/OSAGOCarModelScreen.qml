import QtQuick
import Marlevo

// The make step: the makes of the category under their first letters, with the search field.
Item {
    id: screen
    objectName: "OSAGOCarModelScreen"

    required property OSAGOCarModelViewModel viewModel
    property RoutePage routePage: null

    OSAGOVehicleListPage {
        anchors.fill: parent
        step: screen.viewModel
        router: screen.routePage ? screen.routePage.router : null
        searchShown: true
    }
}
