import QtQuick
import Marlevo

// The properties step of cars, trucks and buses: one number (power, mass or seats) with the
// title, label and range of the category, then "further". The form decides; the page shows it.
Item {
    id: screen
    objectName: "OSAGOVehiclePropertiesScreen"

    required property OSAGOVehiclePropertiesForm viewModel
    property RoutePage routePage: null

    function submit() {
        valueField.field.validate()
        screen.viewModel.submit()
    }

    OSAGOScaffold {
        anchors.fill: parent
        router: screen.routePage ? screen.routePage.router : null
        outHidden: false
        titleShown: true

        Flickable {
            id: flick
            anchors.fill: parent
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: content
                width: flick.width
                bottomPadding: 24 * AppScale.heightFactor

                OSAGOInfoNameplate {
                    objectName: "nameplate"
                    width: parent.width
                    categoryId: screen.viewModel.categoryId
                    texts: screen.viewModel.nameplateTexts
                }
                OSAGOTitle {
                    objectName: "stepTitle"
                    width: parent.width
                    text: qsTr(screen.viewModel.titleKey).toUpperCase()
                }
                OSAGOSingleTextField {
                    id: valueField
                    objectName: "valueField"
                    width: parent.width
                    label: qsTr(screen.viewModel.labelKey)
                    hint: qsTr("enter_manually")
                    text: screen.viewModel.text
                    // Decimals: a truck's mass takes a point (or the comma the keyboard may offer).
                    keyboardType: Qt.ImhFormattedNumbersOnly
                    formatters: [AppFormatters.DecimalPointFormatter]
                    externalError: screen.viewModel.errorOf(valueField.text)
                    onEdited: value => screen.viewModel.text = value
                }
                Item {
                    width: parent.width
                    height: button.height + 16 * AppScale.heightFactor
                    AppLargeButton {
                        id: button
                        objectName: "furtherButton"
                        x: 16
                        y: 16 * AppScale.heightFactor
                        width: parent.width - 32
                        text: qsTr("further")
                        buttonHeight: 54
                        onClicked: screen.submit()
                    }
                }
            }
        }
    }
}
