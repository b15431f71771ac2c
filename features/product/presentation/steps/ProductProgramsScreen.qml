import QtQuick
import Marlevo

// The additional-risks step: one card per risk (switch, and the value field while on), then the
// step's button. The holder keeps the choices and the button's checks; the page opens the pickers.
Item {
    id: screen
    objectName: "ProductProgramsScreen"

    required property ProductProgramInsuredCubit cubit
    required property ProductStepPage page
    required property ProductDraftCubit drafts
    property RoutePage routePage: null
    readonly property var router: routePage ? routePage.router : null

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

    AppProgressIndicator {
        anchors.centerIn: parent
        visible: screen.cubit.loading
    }

    Flickable {
        id: list
        objectName: "risksList"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: screen.cubit.hasData
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: 16 * AppScale.widthFactor
            width: list.width - 2 * 16 * AppScale.widthFactor
            topPadding: 20 * AppScale.heightFactor
            bottomPadding: 24 * AppScale.heightFactor
            spacing: 20 * AppScale.heightFactor

            AppText {
                width: parent.width
                text: qsTr("additional_risks").toUpperCase()
                textStyle: AppTextStyle.headline4Medium
            }
            Repeater {
                model: screen.cubit.rows
                // The cards know only their rows; the holder and the pickers are joined here.
                onItemAdded: (index, item) => {
                    const card = item
                    if (!card) return
                    card.showErrors = Qt.binding(() => screen.cubit.showErrors)
                    card.switchToggled.connect(() => screen.cubit.switchProgram(card.index))
                    card.valueTapped.connect(() => screen.page.open(card.index))
                }
                delegate: RiskRow {}
            }
            AppLargeButton {
                objectName: "furtherButton"
                fillWidth: false
                width: parent.width
                text: screen.page.buttonText
                onClicked: screen.page.further()
            }
        }
    }

    component RiskRow: ProductProgramInsuredCard {
        required property int index
        required property string title
        required property string tagline
        required property string image
        required property bool isSwitch
        required property string shown
        objectName: "riskCard" + index
        width: parent ? parent.width : 0
        cardTitle: title
        cardTagline: tagline
        cardImage: image
        switchedOn: isSwitch
        valueText: shown
    }
}
