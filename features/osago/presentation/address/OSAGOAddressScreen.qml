import QtQuick
import Marlevo

// The address picker: the search field over the hints of the last search; a tapped hint fills the
// field, "save" hands the address to the form that opened the picker. The rules are the view
// model's and its holder's; the page only shows them.
Item {
    id: screen
    objectName: "OSAGOAddressScreen"

    required property OSAGOAddressViewModel viewModel
    property RoutePage routePage: null
    readonly property OSAGOAddressCubit cubit: viewModel.cubit
    readonly property bool countriesFailed: cubit.countriesStatus.hasError
    readonly property bool searching: cubit.hintsStatus.waiting
    readonly property bool nothingFound: !searching && cubit.hintsStatus.hasData && cubit.hints.count === 0
                                         && cubit.searchText.length > 0

    // A tapped hint puts its text into the field, with the cursor at the end.
    Connections {
        target: screen.cubit
        function onSearchTextChanged() {
            if (searchField.text === screen.cubit.searchText) return
            searchField.text = screen.cubit.searchText
            searchField.field.cursorPosition = searchField.text.length
        }
    }

    OSAGOScaffold {
        anchors.fill: parent
        router: screen.routePage ? screen.routePage.router : null
        outHidden: true
        titleShown: false

        AppProgressIndicator {
            objectName: "countriesProgress"
            anchors.centerIn: parent
            visible: screen.viewModel.firstLoad
        }
        Item {
            anchors.fill: parent
            visible: !screen.viewModel.firstLoad

            FormTextField {
                id: searchField
                objectName: "searchField"
                x: 16 * AppScale.widthFactor
                y: 16 * AppScale.heightFactor
                width: parent.width - 2 * 16 * AppScale.widthFactor
                label: qsTr("enter_address") + " (" + qsTr("rf") + ")"
                text: screen.viewModel.initialText
                autofocus: true
                textCapitalization: "sentences"
                validatorKind: AppValidators.EmptyFieldValidator
                onEdited: value => screen.viewModel.edit(value)
            }
            Item {
                objectName: "resultArea"
                anchors.top: searchField.bottom
                anchors.topMargin: 8 * AppScale.heightFactor
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: saveArea.top
                visible: !screen.countriesFailed

                AppProgressIndicator {
                    objectName: "hintsProgress"
                    anchors.centerIn: parent
                    visible: screen.searching
                }
                Column {
                    objectName: "notFound"
                    width: parent.width
                    visible: screen.nothingFound
                    spacing: 16 * AppScale.heightFactor
                    topPadding: 80 * AppScale.heightFactor
                    AppSvg {
                        anchors.horizontalCenter: parent.horizontalCenter
                        image: Assets.icNotFound
                    }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("not_everything_found")
                        textStyle: KitTextStyles.emptyListTextStyle
                    }
                }
                ItemList {
                    id: hintList
                    objectName: "hintList"
                    anchors.fill: parent
                    visible: !screen.searching && !screen.nothingFound && count > 0
                    model: screen.cubit.hints
                    onItemTapped: position => screen.viewModel.tapHint(position)
                }
            }
            Item {
                id: saveArea
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: saveButton.visible ? saveButton.height + 2 * 16 * AppScale.heightFactor : 0
                AppLargeButton {
                    id: saveButton
                    objectName: "saveButton"
                    anchors.centerIn: parent
                    width: 340 * AppScale.widthFactor
                    fillWidth: false
                    visible: screen.cubit.canSave && !screen.searching
                    enabled: !screen.viewModel.saving
                    text: qsTr("save")
                    buttonHeight: 54
                    onClicked: screen.viewModel.save()
                }
            }
        }
    }
}
