import QtQuick
import Marlevo

// The body of the bank and city pickers: the spinner while the list loads, the error with a retry
// when it failed, otherwise the header, the search field and the letter-grouped rows, scrolling
// together. A tapped row goes to the picker, which hands its record to the opener and closes the
// page.
Item {
    id: root
    required property MortgagePicker picker
    property var router: null

    MortgageAppBar {
        id: bar
        width: parent.width
        titleKey: "cost_calculation"
        router: root.router
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        AppProgressIndicator {
            objectName: "pickerProgress"
            anchors.centerIn: parent
            visible: !root.picker.status.done
        }

        Column {
            objectName: "pickerError"
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 16 * AppScale.heightFactor
            visible: root.picker.status.done && root.picker.status.hasError
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: root.picker.status.error.message
                textStyle: AppTextStyle.body1Regular
            }
            AppLargeButton {
                objectName: "retryButton"
                width: parent.width
                text: qsTr("retry")
                onClicked: root.picker.retry()
            }
        }

        ListView {
            id: list
            objectName: "pickerList"
            anchors.fill: parent
            visible: root.picker.status.done && !root.picker.status.hasError
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            bottomMargin: 24 * AppScale.heightFactor
            // Only the rows in view are made; a search changes rows, never rebuilds them all.
            model: AlphabeticallySortedList {
                picker: root.picker
                names: root.picker.names
                showLetters: root.picker.showLetters
            }
            header: MortgageListHeader {}
            delegate: MortgageListRow {}
        }
    }
}
