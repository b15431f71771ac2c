import QtQuick
import Marlevo

// The body of the bank and city pickers: the spinner while the list loads, the error with a retry
// when it failed, otherwise the header, the search field and the letter-grouped rows. A tapped row
// goes to the picker, which hands its record to the opener and closes the page.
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

        Flickable {
            id: flick
            objectName: "pickerList"
            anchors.fill: parent
            visible: root.picker.status.done && !root.picker.status.hasError
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: content
                width: flick.width
                bottomPadding: 24 * AppScale.heightFactor

                AppText {
                    objectName: "listHeader"
                    x: 16
                    width: parent.width - 32
                    topPadding: 16 * AppScale.heightFactor
                    text: qsTr(root.picker.titleKey).toUpperCase()
                    textStyle: AppTextStyle.body3Regular
                    color: AppTheme.inactive
                }
                MortageCalculatorTextFormField {
                    objectName: "searchField"
                    x: 16
                    width: parent.width - 32
                    label: qsTr("enter_or_select_from_the_list")
                    validatorKind: AppValidators.EmptyFieldValidator
                    onEdited: value => rows.searchText = value
                }
                Item {
                    width: 1
                    height: 16 * AppScale.heightFactor
                }
                Column {
                    objectName: "emptyList"
                    width: parent.width
                    spacing: 16
                    visible: rows.emptyKind === "nothing_matches"
                    AppSvg {
                        anchors.horizontalCenter: parent.horizontalCenter
                        image: Assets.icNotFound
                    }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("not_everything_found")
                        textStyle: AppTextStyle.headline3Medium
                    }
                }
                AppText {
                    objectName: "emptyListText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: rows.emptyKind === "list_is_empty" || rows.emptyKind === "not_everything_found"
                    text: visible ? qsTr(rows.emptyKind) : ""
                    textStyle: AppTextStyle.body1Regular
                }
                Repeater {
                    model: AlphabeticallySortedList {
                        id: rows
                        picker: root.picker
                        names: root.picker.names
                        showLetters: root.picker.showLetters
                    }
                    delegate: MortgageListRow {
                        width: parent ? parent.width : 0
                    }
                }
            }
        }
    }
}
