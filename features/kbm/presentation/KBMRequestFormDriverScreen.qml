import QtQuick
import Marlevo

// The driver step: the driver's data (typed or from a scanned licence), the switch for the
// driver's earlier data and, while it is on, that form; "complete" checks the shown forms and
// opens the coefficient step. While a licence is recognised the wrapper shows its waiting view.
Rectangle {
    id: screen
    objectName: "KBMRequestFormDriverScreen"
    property RoutePage routePage: null
    required property KBMRequestFormDriver form
    required property ScanDocumentCubit scanCubit
    readonly property var router: routePage ? routePage.router : null
    color: AppTheme.white

    KBMFormAppBar {
        id: appBar
        router: screen.router
    }

    ScanDocumentWrapper {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        cubit: screen.scanCubit
        types: ["vu"]
        router: screen.router

        Flickable {
            id: page
            objectName: "driverPage"
            anchors.fill: parent
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: 16 * AppScale.widthFactor
                width: page.width - 32 * AppScale.widthFactor
                topPadding: 24 * AppScale.heightFactor
                bottomPadding: 24 * AppScale.heightFactor
                spacing: 24 * AppScale.heightFactor

                KBMDriverDataForm {
                    objectName: "driverForm"
                    width: parent.width
                    form: screen.form
                    title: qsTr("driver")
                    scanCubit: screen.scanCubit
                }
                AppSwitchTile {
                    objectName: "previousDriverSwitch"
                    width: parent.width
                    label: qsTr("driver_data_was_changed")
                    value: screen.form.previousDriver
                    onToggled: on => screen.form.setPreviousDriver(on)
                }
                KBMDriverDataForm {
                    objectName: "previousDriverForm"
                    width: parent.width
                    visible: screen.form.previousDriver
                    previous: true
                    form: screen.form
                    title: qsTr("previous_driver_data") + ":"
                }
                AppLargeButton {
                    objectName: "completeButton"
                    text: qsTr("complete")
                    onClicked: screen.form.complete()
                }
            }
        }
    }
}
