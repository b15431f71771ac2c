import QtQuick
import Marlevo

// The drivers step: "no restriction of drivers", then (switch off) one card per driver and the
// add control while fewer than five are named, and the button. The working copy, the dialogs,
// the navigation and the save are the step's; the page only shows and forwards them.
Item {
    id: screen
    objectName: "OSAGODriversScreen"

    required property OSAGODriversStep step
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null
    readonly property OSAGODriverCubit holder: step.holder

    // The cards are made by the repeater; their taps are connected here, outside the delegate.
    function connectCard(card: OSAGODriverNameplate) {
        card.tapped.connect(position => screen.step.openDriver(position))
        card.removeTapped.connect(position => screen.step.askRemoveDriver(position))
    }

    OSAGOScaffold {
        anchors.fill: parent
        router: screen.router
        outHidden: false
        titleShown: true

        AppProgressIndicator {
            objectName: "driversLoading"
            anchors.centerIn: parent
            visible: screen.holder.loading
        }

        Flickable {
            id: flick
            objectName: "driversList"
            visible: !screen.holder.loading
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: footer.top
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: 16 * AppScale.widthFactor
                width: flick.width - 2 * 16 * AppScale.widthFactor
                topPadding: 24 * AppScale.heightFactor
                bottomPadding: 24 * AppScale.heightFactor
                spacing: 16 * AppScale.heightFactor

                AppSwitchTile {
                    objectName: "unlimitedSwitch"
                    width: parent.width
                    label: qsTr("restrictions_number_driver")
                    labelStyle: OSAGOTextStyles.vehicleInformationSwitchTextStyle
                    value: screen.holder.isRestrictionsNumberDriver
                    onToggled: value => screen.step.setUnlimited(value)
                }
                Column {
                    objectName: "driverCards"
                    width: parent.width
                    visible: !screen.holder.isRestrictionsNumberDriver
                    Repeater {
                        model: screen.holder.drivers
                        delegate: OSAGODriverNameplate {}
                        onItemAdded: (index, item) => screen.connectCard(item)
                    }
                }
                OSAGOAddDriver {
                    objectName: "addDriver"
                    width: parent.width
                    visible: screen.holder.canAddDriver
                    onTapped: screen.step.addDriver()
                }
            }
        }
        Item {
            id: footer
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: button.height + 2 * 16 * AppScale.heightFactor
            visible: !screen.holder.loading
            AppLargeButton {
                id: button
                objectName: "saveButton"
                x: 16 * AppScale.widthFactor
                y: 16 * AppScale.heightFactor
                fillWidth: false
                width: parent.width - 2 * 16 * AppScale.widthFactor
                text: screen.step.isDraft ? qsTr("save") : qsTr("further")
                buttonHeight: 54
                onClicked: screen.step.save()
            }
        }
    }
}
