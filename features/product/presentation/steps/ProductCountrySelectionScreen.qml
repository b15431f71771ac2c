import QtQuick
import Marlevo

// The countries step: first the question whether the customer is abroad already; then the search
// box, the chips of the picked countries and the list with check boxes (unpicked rows lock at
// five). A failed load offers a retry. The holder filters and picks; the button saves.
Item {
    id: screen
    objectName: "ProductCountrySelectionScreen"

    required property ProductCountrySelectionCubit cubit
    required property ProductStepPage page
    required property ProductDraftCubit drafts
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null
    readonly property real side: 16 * AppScale.widthFactor

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    ProductAppBar {
        id: bar
        width: parent.width
        drafts: screen.drafts
        router: screen.router
    }

    Column {
        id: question
        objectName: "abroadQuestion"
        visible: screen.cubit.asking
        anchors.top: bar.bottom
        x: screen.side
        width: parent.width - 2 * screen.side
        topPadding: 20 * AppScale.heightFactor
        spacing: 16 * AppScale.heightFactor
        AppText {
            width: parent.width
            text: qsTr("are_you_already_abroad.title").toUpperCase()
            textStyle: AppTextStyle.headline4Medium
            wrapMode: Text.Wrap
        }
        AppText {
            width: parent.width
            text: qsTr("are_you_already_abroad.text")
            wrapMode: Text.Wrap
        }
        ProductNameplateWarning {
            width: parent.width
            text: qsTr("pmf_covid_abroad.info")
        }
        AppLargeButton {
            objectName: "abroadNo"
            width: parent.width
            text: qsTr("are_you_already_abroad.no")
            onClicked: screen.cubit.answer(false)
        }
        AppBorderButton {
            objectName: "abroadYes"
            width: parent.width
            text: qsTr("are_you_already_abroad.yes")
            onClicked: screen.cubit.answer(true)
        }
    }

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: !screen.cubit.asking && screen.cubit.loading
    }

    Item {
        id: body
        visible: !screen.cubit.asking && !screen.cubit.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Column {
            id: head
            x: screen.side
            width: parent.width - 2 * screen.side
            topPadding: 20 * AppScale.heightFactor
            spacing: 8 * AppScale.heightFactor
            AppText {
                width: parent.width
                text: qsTr("travel_countries_title").toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }
            AppText {
                width: parent.width
                text: qsTr("travel_countries_text")
                color: AppTheme.inactive
                wrapMode: Text.Wrap
            }
            FormEntryField {
                id: search
                objectName: "countrySearch"
                width: parent.width
                label: qsTr("enter_or_select_from_the_list")
                onEdited: value => screen.cubit.searchCountries(value)
                Component.onCompleted: search.text = screen.cubit.searchText
            }
            Flickable {
                objectName: "countryChips"
                visible: screen.cubit.hasSelection
                width: parent.width
                height: 32 * AppScale.heightFactor
                contentWidth: chips.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: chips
                    spacing: 8 * AppScale.widthFactor
                    Repeater {
                        model: screen.cubit.chips
                        // The chips know only their countries; the holder is joined here.
                        onItemAdded: (index, item) => {
                            const chip = item
                            if (chip) chip.remove.connect(() => screen.cubit.selectedCountry(chip.countryId, false))
                        }
                        delegate: CountryChip {}
                    }
                }
            }
            AppLargeButton {
                objectName: "retryCountries"
                visible: screen.cubit.failed
                width: parent.width
                text: qsTr("retry")
                onClicked: screen.cubit.retry()
            }
        }

        Flickable {
            id: list
            objectName: "countryList"
            anchors.top: head.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: !screen.cubit.notFound
            contentHeight: rows.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: rows
                x: 16 * AppScale.widthFactor
                width: list.width - 32 * AppScale.widthFactor
                bottomPadding: (screen.cubit.hasSelection ? 96 : 34) * AppScale.heightFactor
                Repeater {
                    model: screen.cubit.rows
                    // The rows know only their countries; the holder and the lock are joined here.
                    onItemAdded: (index, item) => {
                        const row = item
                        if (!row) return
                        row.locked = Qt.binding(() => screen.cubit.locked)
                        row.picked.connect(checked => screen.cubit.selectedCountry(row.countryId, checked))
                    }
                    delegate: CountryRow {}
                }
            }
        }
        ProductNotFound {
            visible: screen.cubit.notFound
            anchors.top: head.bottom
            anchors.topMargin: 40 * AppScale.heightFactor
        }
    }

    Rectangle {
        visible: !screen.cubit.asking && screen.cubit.hasSelection
        anchors.bottom: parent.bottom
        width: parent.width
        height: 86 * AppScale.heightFactor
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(AppTheme.white.r, AppTheme.white.g, AppTheme.white.b, 0.5) }
            GradientStop { position: 1.0; color: AppTheme.white }
        }
        AppLargeButton {
            objectName: "furtherButton"
            fillWidth: false
            width: parent.width - 2 * screen.side
            x: screen.side
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16 * AppScale.heightFactor
            text: screen.page.buttonText
            onClicked: screen.page.further()
        }
    }

    component CountryChip: ProductRemovableChip {
        required property int index
        required property string name
        required property double countryId
        objectName: "countryChip" + index
        text: name
    }

    component CountryRow: Column {
        id: row
        required property int index
        required property string name
        required property double countryId
        required property bool isSelected
        property bool locked: false
        signal picked(bool checked)
        width: parent ? parent.width : 0
        ProductCheckboxBox {
            objectName: "countryRow" + row.index
            width: parent.width
            title: row.name
            value: row.isSelected
            isLocked: row.locked
            onChanged: checked => row.picked(checked)
        }
        AppDivider {
            width: parent.width
            dividerHeight: 1
        }
    }
}
