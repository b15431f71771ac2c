import QtQuick
import Marlevo

// The bank picker of the mortgage calculator.
Item {
    id: screen
    objectName: "MortgageBankSelectionScreen"
    required property MortgagePicker picker
    property RoutePage routePage: null

    MortgageListPicker {
        anchors.fill: parent
        picker: screen.picker
        router: screen.routePage ? screen.routePage.router : null
    }
}
