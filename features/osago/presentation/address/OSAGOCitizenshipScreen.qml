import QtQuick
import Marlevo

// The citizenship picker: the search field over the countries under their first letters; a tapped
// country goes to the form that opened the picker. The filter and the pick are the view model's.
Item {
    id: screen
    objectName: "OSAGOCitizenshipScreen"

    required property OSAGOCitizenshipViewModel viewModel
    property RoutePage routePage: null
    readonly property OSAGOAddressCubit cubit: viewModel.cubit

    OSAGOScaffold {
        anchors.fill: parent
        router: screen.routePage ? screen.routePage.router : null
        outHidden: true
        titleShown: false

        AppProgressIndicator {
            objectName: "countriesProgress"
            anchors.centerIn: parent
            visible: screen.cubit.countriesStatus.waiting
        }
        AlphabetList {
            objectName: "countryList"
            anchors.fill: parent
            visible: !screen.cubit.countriesStatus.waiting
            rowsShown: !screen.cubit.countriesStatus.hasError
            rows: screen.viewModel.found
            searchText: screen.viewModel.searchText
            header: Item {
                width: ListView.view ? ListView.view.width : 0
                height: searchField.height + 24 * AppScale.heightFactor
                FormTextField {
                    id: searchField
                    objectName: "searchField"
                    x: 16 * AppScale.widthFactor
                    y: 16 * AppScale.heightFactor
                    width: parent.width - 2 * 16 * AppScale.widthFactor
                    label: qsTr("enter_address")
                    text: screen.viewModel.initialText
                    textCapitalization: "sentences"
                    validatorKind: AppValidators.EmptyFieldValidator
                    onEdited: value => screen.viewModel.searchText = value
                }
            }
            onItemTapped: position => screen.viewModel.pick(position)
        }
    }
}
