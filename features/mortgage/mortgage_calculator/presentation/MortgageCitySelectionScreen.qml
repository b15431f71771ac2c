import QtQuick
import Marlevo

// The city picker of the mortgage calculator.
Item {
    id: screen
    objectName: "MortgageCitySelectionScreen"
    required property MortgagePicker picker
    property RoutePage routePage: null

    MortgageListPicker {
        anchors.fill: parent
        picker: screen.picker
        router: screen.routePage ? screen.routePage.router : null
    }
}
