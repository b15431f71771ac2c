import QtQuick
import Marlevo

// Where the insured property is: the address picked from the hints and, when the register writes
// it otherwise, the register's address typed by hand.
Item {
    id: screen
    objectName: "InsuranceObjectDataScreen"
    required property InsuranceObjectDataPage page
    property RoutePage routePage: null
    property bool showErrors: false

    Connections {
        target: screen.page
        function onShowFieldErrors() { screen.showErrors = true }
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.white
    }

    MortgageAppBar {
        id: bar
        width: parent.width
        router: screen.routePage ? screen.routePage.router : null
    }

    Flickable {
        id: flick
        objectName: "insuranceObjectForm"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: button.top
        anchors.bottomMargin: 12
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            y: 16
            width: flick.width - 32 * AppScale.widthFactor
            spacing: 12 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("insurance_object_data").toUpperCase()
                textStyle: AppTextStyle.body1Bold
                wrapMode: Text.WordWrap
            }
            CheckedFormTextField {
                objectName: "cladrAddressField"
                width: parent.width
                label: qsTr("address_at_cladr")
                readOnly: true
                text: screen.page.cladrAddress.text
                forcedValidation: screen.showErrors
                externalError: screen.page.field(InsuranceObjectDataPage.CladrAddress).error
                suffix: Component {
                    DetailedInfoIcon {
                        objectName: "cladrInfo"
                        onTapped: Overlays.showAppModalBottom(
                            Qt.resolvedUrl("../../mortgage_calculator/presentation/DetailedInfoContentWidget.qml"),
                            { titleText: qsTr("cladr"), bodyText: qsTr("cladr_info") })
                    }
                }
                onTapped: screen.page.openAddressPicker()
            }
            AppSwitchTile {
                objectName: "differentEgrnSwitch"
                width: parent.width
                label: qsTr("different_address_egrn")
                value: screen.page.differentEgrn
                onToggled: v => screen.page.setDifferentEgrn(v)
            }
            FormEntryField {
                id: egrn
                objectName: "egrnField"
                width: parent.width
                label: qsTr("address_egrn")
                readOnly: !screen.page.differentEgrn
                text: screen.page.egrn
                forcedValidation: screen.showErrors
                externalError: screen.page.field(InsuranceObjectDataPage.Egrn).error
                onEdited: value => screen.page.setEgrn(value)
                // Typing ends the binding above: the page's value still wins when it changes.
                Connections {
                    target: screen.page
                    function onFormChanged() {
                        if (egrn.text !== screen.page.egrn) egrn.text = screen.page.egrn
                    }
                }
            }
        }
    }

    AppLargeButton {
        id: button
        objectName: "insuranceObjectFurther"
        x: 16 * AppScale.widthFactor
        width: parent.width - 32 * AppScale.widthFactor
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        text: qsTr("further")
        onClicked: screen.page.further()
    }
}
